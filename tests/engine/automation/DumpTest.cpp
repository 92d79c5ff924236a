/*
 * Checks the JSON snapshot of the running game: its members, the typed preferences, the log lines
 * and the state gathered from registered providers. Providers are functions that write fields into
 * a shared object, and their registry is global, so each test must take its own out again, by id
 * or through a StateSlot.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <stdexcept>

#include "engine/automation/Dump.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"

using namespace hearth;
using namespace hearth::automation;
using Json = nlohmann::ordered_json;

namespace {

class DumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        Log::ClearCapture();
    }
    void TearDown() override {
        for (int id : providers) RemoveStateProvider(id);
        PlayerPrefs::DeleteAll();
        Engine::Reset();
    }
    // Ids that TearDown unregisters; a provider left behind would write into the state of later
    // tests.
    std::vector<int> providers;
};

}  // namespace

TEST_F(DumpTest, HasExactlyTheFourMembersWithTypedPrefsAndLevelledLog) {
    PlayerPrefs::SetInt("Coins", 120);
    PlayerPrefs::SetString("Name", "Mo's \"Diner\"");
    Log::Warning("Low on buns");
    Json dump = BuildDump();

    std::vector<std::string> members;
    // ordered_json keeps insertion order, so this comparison checks the order of the members as
    // well as their names.
    for (auto& [k, v] : dump.items()) members.push_back(k);
    EXPECT_EQ(members, (std::vector<std::string>{"prefs", "widgets", "state", "log"}));
    EXPECT_EQ(dump["prefs"], Json::parse(R"({"Coins": 120, "Name": "Mo's \"Diner\""})"));
    EXPECT_TRUE(dump["widgets"].is_array());
    EXPECT_TRUE(dump["state"].is_object());
    EXPECT_EQ(dump["log"].back(), "warning: Low on buns");
}

TEST_F(DumpTest, StateComesFromLiveProvidersInOrderAndABadOneIsSkipped) {
    providers.push_back(AddStateProvider([](Json& s) { s["CurrencyManager.coins"] = 40; }));
    int gone = AddStateProvider([](Json& s) { s["Gone.field"] = true; });
    // Sits between two working providers, so the one after it shows that an exception ends only
    // its own turn.
    providers.push_back(AddStateProvider([](Json&) { throw std::runtime_error("broken"); }));
    providers.push_back(AddStateProvider([](Json& s) { s["SittingManager.availableChairs"] = 3; }));
    RemoveStateProvider(gone);

    Json state = CollectState();
    EXPECT_EQ(state.dump(), R"({"CurrencyManager.coins":40,"SittingManager.availableChairs":3})");
    EXPECT_TRUE(Log::Contains("failed: broken"));
}

TEST(StateSlot, ItsProviderWritesUntilTheSlotGoesAndACopyStartsEmpty) {
    using hearth::automation::CollectState;
    using hearth::automation::StateSlot;
    auto slot = std::make_unique<StateSlot>();
    slot->Set([](nlohmann::ordered_json& s) { s["Slot.value"] = 1; });
    // The second Set replaces the first, so one slot has at most one provider.
    slot->Set([](nlohmann::ordered_json& s) { s["Slot.value"] = 2; });
    EXPECT_EQ(CollectState().value("Slot.value", 0), 2);
    // A copy that took the provider along would go on writing the field after the original slot is
    // destroyed.
    StateSlot copy = *slot;
    EXPECT_FALSE(copy.IsSet());
    slot.reset();
    EXPECT_FALSE(CollectState().contains("Slot.value"));
}
