/*
 * Exercises the coin balance kept in PlayerPrefs, the store component that changes it and the
 * counters that display it. The store seeds a fresh save when it wakes, then writes each accepted
 * change before it notifies the listeners of a static event, which is how counters refresh. The
 * published instance and the event are process-wide, so each test must leave both empty, and the
 * teardown checks that. Tests often write PlayerPrefs directly to set a balance without notifying
 * anyone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/economy/CurrencyUi.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Log;
using hearth::PlayerPrefs;
using hearth::SceneManager;

namespace {

// Records that its Awake ran, which shows whether the engine reached this object.
struct Woken : hearth::Behaviour<Woken> {
    bool awoken = false;
    void Awake() override { awoken = true; }
};

class Coins : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        Log::ClearCapture();
    }
    // The reset destroys the scene objects first, giving the store and the counters their chance
    // to withdraw from the statics checked below. Clearing the registry stops scene numbers
    // registered by one test from reaching the next.
    void TearDown() override {
        Engine::Reset();
        SceneManager::ClearRegistry();
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(CurrencyManager::instance, nullptr) << "the published store must not outlive its object";
        EXPECT_TRUE(CurrencyManager::coinsChangedEvent.empty()) << "counters unsubscribe when they go";
    }

    // The object is off while the component is added, because Awake reads the default value for
    // seeding. Adding the component to an active object would seed before the value is assigned.
    static CurrencyManager* MakeStore(int defaultValue = 0, const std::string& name = "Currency") {
        auto* o = SceneManager::GetActiveScene()->CreateObject(name);
        o->SetActive(false);
        auto* store = o->AddComponent<CurrencyManager>();
        store->_CoinDefaultValue = defaultValue;
        o->SetActive(true);
        return store;
    }

    struct Counter {
        CurrencyUi* ui;
        hearth::ui::Text* text;
    };
    // Built inactive for the same reason as the store: the text reference must be set before the
    // counter wakes. Without text the reference stays null.
    static Counter MakeCounter(const std::string& name, bool withText = true) {
        auto* o = SceneManager::GetActiveScene()->CreateObject(name);
        o->SetActive(false);
        auto* text = withText ? o->AddComponent<hearth::ui::Text>() : nullptr;
        auto* ui = o->AddComponent<CurrencyUi>();
        ui->_coinsText = text;
        o->SetActive(true);
        return {ui, text};
    }

    int notifications = 0;
    std::vector<std::string> keys;
    // The callback captures the fixture, so the caller has to unsubscribe with the returned token
    // before the test ends.
    int Listen() {
        return CurrencyManager::coinsChangedEvent.Subscribe([this](const std::string& k) {
            ++notifications;
            keys.push_back(k);
        });
    }
};

}  // namespace

TEST_F(Coins, FirstRunSeedHappensOnceOnAFreshStore) {
    SceneManager::CreateEmptyScene("shop");
    CurrencyManager* store = MakeStore(250);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("firstTimeUpdate", -1), 1);
    EXPECT_EQ(store->GetCoins(), 250);
    EXPECT_EQ(hearth::automation::CollectState()["CurrencyManager.coins"], 250);

    Engine::Reset();
    // A balance other than 250 makes a second seed visible.
    PlayerPrefs::SetInt("Coins", 40);
    SceneManager::CreateEmptyScene("shop");
    MakeStore(250);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 40) << "the marker stops a second seed";
}

TEST_F(Coins, ASaveWithoutTheMarkerKeepsItsBalance) {
    // A balance without the marker counts as an existing save: it is kept, and only the marker is
    // added.
    PlayerPrefs::SetInt("Coins", 777);
    SceneManager::CreateEmptyScene("shop");
    MakeStore(250);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 777);
    EXPECT_EQ(PlayerPrefs::GetInt("firstTimeUpdate", -1), 1);
}

TEST_F(Coins, ArithmeticTable) {
    // The notified flag also predicts the refusal message, since a refused subtraction is the one
    // outcome that changes nothing and tells nobody.
    struct Case {
        const char* what;
        int start;
        bool add;
        int amount;
        int expected;
        bool notified;
        bool warned;
    };
    // Adding has no lower check, so 10 plus -20 gives -10, while subtracting 11 from 10 is
    // refused. Results outside int stop at its ends with a warning: INT_MAX - 1 plus 5 gives
    // INT_MAX, and 0 minus INT_MIN would be 2147483648, one more than an int holds.
    const Case cases[] = {
        {"add", 10, true, 5, 15, true, false},
        {"add a negative amount", 10, true, -20, -10, true, false},
        {"subtract the whole balance", 10, false, 10, 0, true, false},
        {"subtract one more than the balance", 10, false, 11, 10, false, false},
        {"subtract a negative amount", 10, false, -5, 15, true, false},
        {"add past the top", INT_MAX - 1, true, 5, INT_MAX, true, true},
        {"add past the bottom", INT_MIN + 1, true, -5, INT_MIN, true, true},
        {"subtract the most negative amount", 0, false, INT_MIN, INT_MAX, true, true},
    };
    SceneManager::CreateEmptyScene("shop");
    CurrencyManager* store = MakeStore();
    int token = Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing the key behind the store's back works because the store reads the balance from
        // PlayerPrefs and keeps no copy of its own.
        PlayerPrefs::SetInt("Coins", c.start);
        notifications = 0;
        Log::ClearCapture();
        if (c.add)
            store->AddCoins(c.amount);
        else
            store->SubtractCoins(c.amount);
        EXPECT_EQ(store->GetCoins(), c.expected);
        EXPECT_EQ(notifications, c.notified ? 1 : 0);
        EXPECT_EQ(Log::Contains("'dont have enough coins"), !c.notified);
        bool warned = false;
        for (auto& l : Log::Lines()) warned |= l.level == hearth::LogLevel::Warning;
        EXPECT_EQ(warned, c.warned);
    }
    CurrencyManager::coinsChangedEvent.Unsubscribe(token);
}

TEST_F(Coins, MissingBalanceReadsAsTheAuthoredDefault) {
    SceneManager::CreateEmptyScene("shop");
    // The marker prevents seeding, so the key stays absent. The subtraction then starts from the
    // default: 300 minus 100 is saved as 200.
    PlayerPrefs::SetInt("firstTimeUpdate", 1);
    CurrencyManager* store = MakeStore(300);
    ASSERT_FALSE(PlayerPrefs::HasKey("Coins"));
    store->SubtractCoins(100);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 200);
}

TEST_F(Coins, ListenersRunInSubscriptionOrderAndSeeTheNewValue) {
    SceneManager::CreateEmptyScene("shop");
    CurrencyManager* store = MakeStore(10);
    std::vector<std::string> order;
    auto& ev = CurrencyManager::coinsChangedEvent;
    // Reading the balance inside the callback shows that the new value is saved before listeners
    // run: 10 plus 5 already reads as 15.
    int first = ev.Subscribe(
        [&](const std::string& k) { order.push_back("first:" + std::to_string(PlayerPrefs::GetInt(k))); });
    int second = ev.Subscribe([&](const std::string&) { order.push_back("second"); });
    int quitter = 0;
    // Captured by reference because the token is known only after Subscribe returns. Leaving the
    // list during its own call must not make the event skip the listener after it.
    quitter = ev.Subscribe([&](const std::string&) {
        order.push_back("quitter");
        ev.Unsubscribe(quitter);
    });
    int third = ev.Subscribe([&](const std::string&) { order.push_back("third"); });

    store->AddCoins(5);
    EXPECT_EQ(order, (std::vector<std::string>{"first:15", "second", "quitter", "third"}));

    order.clear();
    ev.Unsubscribe(second);
    store->AddCurrency("Coins", 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first:16", "third"}));
    ev.Unsubscribe(first);
    ev.Unsubscribe(third);
}

TEST_F(Coins, DuplicateRemovesItselfButStillSeedsAWipedStore) {
    SceneManager::CreateEmptyScene("shop");
    CurrencyManager* first = MakeStore(10, "First");
    // The wipe removes the marker too, so the second store sees a fresh save and seeds 77,
    // although the first one stays published.
    PlayerPrefs::DeleteAll();
    CurrencyManager* dup = MakeStore(77, "Duplicate");
    EXPECT_EQ(CurrencyManager::instance, first);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), 77);
    EXPECT_TRUE(PlayerPrefs::HasKey("firstTimeUpdate"));

    // Removal takes effect within the frame, so the pointer to the duplicate must not be used
    // after it.
    Engine::RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("Duplicate", true), nullptr);
    EXPECT_EQ(CurrencyManager::instance, first) << "the duplicate's end leaves the live store published";
    (void)dup;
}

TEST_F(Coins, StoreSurvivesSceneLoadsAndDoesNotHideItsNeighbours) {
    SceneManager::RegisterScene(1, "menu", [](hearth::SceneBuild& b) {
        b.Step([](hearth::Scene& s) {
            // The store moves itself to the persistent scene while this scene is being woken.
            // Creating the other object directly after it tests that the shrinking list does not
            // cost the next object its Awake.
            s.CreateObject("Currency")->AddComponent<CurrencyManager>();
            s.CreateObject("Next")->AddComponent<Woken>();
        });
    });
    SceneManager::RegisterScene(2, "shop", [](hearth::SceneBuild&) {});
    ASSERT_TRUE(SceneManager::LoadScene(1));
    Engine::RunFrames(1);
    ASSERT_NE(CurrencyManager::instance, nullptr);
    auto* next = SceneManager::GetActiveScene()->Find("Next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->GetComponent<Woken>()->awoken) << "moving the store out must not skip the next object";

    CurrencyManager* store = CurrencyManager::instance;
    ASSERT_TRUE(SceneManager::LoadScene(2));
    Engine::RunFrames(2);
    // The same pointer is still published after the second load, so the store was carried over and
    // not built anew.
    EXPECT_EQ(CurrencyManager::instance, store);
    EXPECT_EQ(store->scene(), &SceneManager::PersistentScene());
    store->AddCoins(3);
    EXPECT_EQ(store->GetCoins(), 3);
}

TEST_F(Coins, CountersShowTheBalanceAndFollowTheirActiveState) {
    SceneManager::CreateEmptyScene("shop");
    CurrencyManager* store = MakeStore(120);
    Counter a = MakeCounter("A");
    Counter b = MakeCounter("B");
    Counter blind = MakeCounter("NoText", false);
    // Counters fill in their text during the first frame; later changes arrive through the event
    // without waiting for one.
    Engine::RunFrames(1);
    EXPECT_EQ(a.text->text, "120");
    EXPECT_EQ(b.text->text, "120");
    EXPECT_TRUE(Log::Contains("120"));

    store->AddCoins(30);
    EXPECT_EQ(a.text->text, "150");
    EXPECT_EQ(b.text->text, "150");
    EXPECT_FALSE(blind.ui->_updatedOnce) << "a counter without text ignores changes";

    // While switched off the counter receives no event, so it misses the drop from 150 to 100.
    // Being shown again makes it reread the balance, and the last change proves it is subscribed
    // again.
    b.ui->sceneObject()->SetActive(false);
    store->SubtractCoins(50);
    b.ui->sceneObject()->SetActive(true);
    Engine::RunFrames(1);
    EXPECT_EQ(a.text->text, "100");
    EXPECT_EQ(b.text->text, "100") << "a counter shown again catches up with the change it missed";
    store->AddCoins(1);
    EXPECT_EQ(b.text->text, "101");
}

TEST_F(Coins, CounterAfterNewGameWipeShowsTheSeed) {
    SceneManager::CreateEmptyScene("shop");
    MakeStore();
    PlayerPrefs::SetInt("Coins", 5400);
    // The direct writes notify nobody, so the counter created afterwards must take 1000 from the
    // saved balance and not an earlier value.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Coins", 1000);
    Counter c = MakeCounter("Coins");
    Engine::RunFrames(1);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1000);
    EXPECT_EQ(c.text->text, "1000");
}
