/*
 * Tests the claiming and releasing of chairs, each paired by index with the place for its tray.
 * The manager reads two parallel lists when it starts, then hands out the first free pair in list
 * order until none is left. The remaining tests cover releases that change nothing and lists with
 * gaps, repeats or unequal lengths. Expected log messages are part of the checks, because bad
 * input is reported and not thrown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/customers/SittingManager.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Log;
using hearth::SceneManager;
using hearth::Transform;

namespace {

class Seating : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &SceneManager::CreateEmptyScene("shop");
        Log::ClearCapture();
    }
    // The static Instance must be gone after a reset, so that no test sees the manager of the one
    // before.
    void TearDown() override {
        Engine::Reset();
        EXPECT_EQ(SittingManager::Instance, nullptr);
    }

    Transform* Place(const std::string& name) { return scene->CreateObject(name)->transform(); }

    // Registers on its first frame, as the scene would.
    SittingManager* Make(std::vector<Transform*> chairs, std::vector<Transform*> trays) {
        auto* o = scene->CreateObject("SittingManager");
        // The object stays inactive while the lists are assigned, so registration finds them
        // complete.
        o->SetActive(false);
        auto* m = o->AddComponent<SittingManager>();
        m->SittingPositions = std::move(chairs);
        m->TrayPositions = std::move(trays);
        o->SetActive(true);
        Engine::RunFrames(1);
        return m;
    }

    hearth::Scene* scene = nullptr;
};

using Seat = std::pair<Transform*, Transform*>;

}  // namespace

TEST_F(Seating, ChairsAreClaimedInAuthoredOrderAndReleasedOnesComeBack) {
    // Created in reverse, so that address order differs from authored order.
    Transform* tc = Place("TrayC");
    Transform* c = Place("C");
    Transform* tb = Place("TrayB");
    Transform* b = Place("B");
    Transform* ta = Place("TrayA");
    Transform* a = Place("A");
    SittingManager* m = Make({a, b, c}, {ta, tb, tc});
    EXPECT_EQ(SittingManager::Instance, m);
    EXPECT_EQ(m->GetAvailableChairCount(), 3);
    EXPECT_EQ(hearth::automation::CollectState()["SittingManager.availableChairs"], 3);

    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(a, ta));
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(b, tb));
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(c, tc));
    EXPECT_FALSE(m->AreThereAvailableChairs());

    // With all chairs taken the caller gets a pair of null pointers and a log line, so the result
    // has to be checked before use.
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(nullptr, nullptr));
    EXPECT_TRUE(Log::Contains("No available sitting positions!"));

    // The middle chair is the only one released, so it must be the next one claimed, together with
    // its own tray.
    m->ReleaseSittingPosition(b);
    EXPECT_TRUE(m->AreThereAvailableChairs());
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(b, tb));
}

TEST_F(Seating, ReleasingIsIdempotentAndIgnoresStrangers) {
    Transform* a = Place("A");
    Transform* b = Place("B");
    SittingManager* m = Make({a, b}, {Place("TrayA"), Place("TrayB")});
    // Nothing was claimed yet, so the count must stay at 2 and not rise to 3.
    m->ReleaseSittingPosition(a);
    EXPECT_EQ(m->GetAvailableChairCount(), 2) << "releasing a free chair leaves it free";

    // Covers a place that was not registered and a null pointer; the cast gives both list entries
    // the same type.
    for (Transform* stranger : {Place("Stool"), static_cast<Transform*>(nullptr)}) {
        Log::ClearCapture();
        m->ReleaseSittingPosition(stranger);
        EXPECT_TRUE(Log::Contains("Attempted to release a position not managed by SittingManager."));
    }
    // Releasing an unknown place must not add it as a new chair.
    EXPECT_EQ(m->sittingAvailability.size(), 2u);
}

TEST_F(Seating, MismatchedListsRegisterNothing) {
    // Two chairs and one tray place: the whole setup is dropped, even the first pair, which would
    // have matched.
    SittingManager* m = Make({Place("A"), Place("B")}, {Place("TrayA")});
    EXPECT_TRUE(Log::Contains("SittingPositions and TrayPositions lists must have the same count!"));
    EXPECT_EQ(m->GetAvailableChairCount(), 0);
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(nullptr, nullptr));
}

TEST_F(Seating, MissingPlacesSkipOnlyTheirIndex) {
    Transform* a = Place("A");
    Transform* c = Place("C");
    Transform* ta = Place("TrayA");
    Transform* tc = Place("TrayC");
    // Index 1 lacks its chair and index 3 lacks its tray, so two of the four pairs remain, and c
    // still gets tc because the skipped index does not shift the pairing.
    SittingManager* m = Make({a, nullptr, c, Place("D")}, {ta, Place("TrayB"), tc, nullptr});
    EXPECT_TRUE(Log::Contains("A position in SittingPositions or TrayPositions is null at index 1!"));
    EXPECT_TRUE(Log::Contains("A position in SittingPositions or TrayPositions is null at index 3!"));
    EXPECT_EQ(m->GetAvailableChairCount(), 2);
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(a, ta));
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(c, tc));
}

TEST_F(Seating, AChairListedTwiceKeepsItsPlaceAndTakesTheLastTray) {
    Transform* a = Place("A");
    Transform* b = Place("B");
    Transform* late = Place("TrayLate");
    // Chair a stands at index 0 and 2. The later entry replaces its tray, but a is still claimed
    // before b, and the two distinct chairs make two entries.
    SittingManager* m = Make({a, b, a}, {Place("TrayEarly"), Place("TrayB"), late});
    ASSERT_EQ(m->sittingAvailability.size(), 2u);
    EXPECT_EQ(m->GetAvailableSittingPosition(), Seat(a, late));
    EXPECT_EQ(m->GetAvailableSittingPosition().first, b);
}
