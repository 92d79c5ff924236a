/*
 * Checks the rewarded ad flow from loading through showing to payment or the skipped panel,
 * against a simulated network whose outcomes can be scripted. A test scripts loads or shows first,
 * then calls Start, waits for an ad and makes a request the way a game feature would. Progress is
 * followed through log lines, because the network answers on its own thread and its results reach
 * the game only as frames run. Game time advances 1/60 second a frame, so the frame counts in the
 * tests stand for delays.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/MobileAds.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/RewardedAdController.hpp"

using hearth::Engine;
using hearth::Log;
using hearth::ads::AdNetwork;
using hearth::ads::LoadOutcome;
using hearth::ads::ShowOutcome;
using Hearthline::AdsManager;
using Hearthline::RewardedAdController;
using AdState = Hearthline::RewardedAdController::AdState;

namespace {

// The facade and its controller on a quick network: answers at once, every
// load filled unless scripted, one-second breaks.
class RewardedAds : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        hearth::Reachability::Force(false);  // no facade initialisation unless a test asks
        hearth::Settings::SetFloat("ads.latencySeconds", 0);
        hearth::Settings::SetFloat("ads.fillRate", 1);
        hearth::Settings::SetFloat("ads.breakSeconds", 1);
        // The facade is not built here, because building it begins the first load and some tests
        // must script that load beforehand.
        hearth::SceneManager::CreateEmptyScene("Ads");
    }
    void Start() {
        AdsManager::Build(hearth::SceneManager::PersistentScene());
        // Borrowed from the controller's static instance; it is valid only after Start and until
        // the engine reset in TearDown.
        rac = RewardedAdController::_instance;
        ASSERT_NE(rac, nullptr);
    }
    void TearDown() override {
        Engine::Reset();
        hearth::ads::MobileAds::Reset();
        hearth::Reachability::Force(std::nullopt);
        hearth::Settings::Reset();
        // One test pauses the clock, and the time scale is global.
        hearth::Time::timeScale = 1;
    }

    // Frames with real time passing for the network thread, until pred holds.
    static bool Until(const std::function<bool()>& pred, double realSeconds = 5) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Engine::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Loaded() const { return rac->State() == AdState::Loaded; }
    // A feature's request, as every caller makes it.
    void Request(int& rewards) {
        // Clearing first is what makes the newest feature the only one paid. The listener holds
        // the counter by reference, so the counter must live as long as a reward can still arrive.
        rac->OnReward.RemoveAllListeners();
        rac->OnReward.AddListener([&rewards] { ++rewards; });
        rac->ShowAd();
    }
    static bool Shown(const char* name) {
        auto* o = hearth::SceneManager::PersistentScene().Find(name, true);
        // An object that does not exist counts as not shown, so a false result does not prove that
        // the panel was built.
        return o && o->activeInHierarchy();
    }
    static void Tap(const char* name) {
        std::string why;
        EXPECT_TRUE(hearth::ui::Click(name, &why)) << name << ": " << why;
    }
    // The log is kept for the whole test, so this stays true after the first close and can mark
    // only one break per test.
    static bool Closed() { return Log::Contains("Rewarded ad full screen content closed."); }
    void WatchToTheEnd() {
        // The reward has to be in before the tap, since closing earlier would count as skipping.
        ASSERT_TRUE(Until([] { return Log::Contains("Rewarded ad granted a reward"); }));
        Tap("RewardedBreakClose");
        ASSERT_TRUE(Until(Closed));
    }

    RewardedAdController* rac = nullptr;
};

}  // namespace

TEST_F(RewardedAds, NoAdReadyShowsNotAvailableAndTheFailedLoadWaitsForTheNextRequest) {
    // Only the first load is scripted to fail; later ones follow the fill rate of 1 and succeed.
    AdNetwork::ScriptLoads({LoadOutcome::NoFill});
    Start();
    ASSERT_TRUE(Until([] { return Log::Contains("Rewarded ad failed to load an ad with error : "); }));
    // Two seconds of game time in which no retry may start: the load count stays at 1 and the
    // state at None.
    Engine::RunFrames(120);
    EXPECT_EQ(rac->State(), AdState::None);
    EXPECT_EQ(Log::Count("Loading rewarded ad."), 1);

    int rewards = 0;
    // With nothing loaded, the request shows the panel and also starts the next load, which is why
    // the state goes to Loading.
    Request(rewards);
    EXPECT_TRUE(Shown("AdNotAvailablePanel"));
    EXPECT_TRUE(Log::Contains("Rewarded ad is not ready yet."));
    EXPECT_EQ(rac->State(), AdState::Loading);
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    Tap("AdNotAvailableOkBtn");
    Engine::RunFrames(1);
    EXPECT_FALSE(Shown("AdNotAvailablePanel"));

    // The listener stayed: the next tap shows the break and pays this feature.
    rac->ShowAd();
    EXPECT_TRUE(Shown("RewardedBreak"));
    WatchToTheEnd();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedAds, WatchedToTheEndPaysOnceAndShowsNoSkippedPanel) {
    // The network reports the reward twice for this break, yet the feature must be paid once.
    AdNetwork::ScriptShows({ShowOutcome::DuplicateReward});
    Start();
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    int rewards = 0;
    Request(rewards);
    EXPECT_EQ(rac->State(), AdState::Showing);
    WatchToTheEnd();
    // 1.5 seconds of game time, longer than the one-second wait before the skipped panel would
    // come up.
    Engine::RunFrames(90);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(rac->userEarned);
    EXPECT_FALSE(Shown("AdSkippedPanel"));
    // A fresh ad is asked for at once.
    EXPECT_TRUE(Until([&] { return Loaded(); }));
}

TEST_F(RewardedAds, ClosedEarlyShowsSkippedAfterOneSecondOfGameTimeEvenWithThePaidEvent) {
    Start();
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    int rewards = 0;
    Request(rewards);
    // The paid event is about revenue and arrives without a reward, so it must not mark the ad as
    // watched.
    ASSERT_TRUE(Until([] { return Log::Contains("Rewarded ad paid 1200 USD."); }));
    Tap("RewardedBreakClose");
    ASSERT_TRUE(Until(Closed));
    EXPECT_FALSE(Shown("RewardedBreak"));

    // Paused, the check waits.
    hearth::Time::timeScale = 0;
    // At time scale 0 these frames add no game time, so the one-second wait makes no progress.
    Engine::RunFrames(120);
    EXPECT_FALSE(Shown("AdSkippedPanel"));
    hearth::Time::timeScale = 1;
    // 50 frames are 0.83 seconds, just short of the wait; the 12 after them bring it to 62 frames,
    // or 1.03 seconds.
    Engine::RunFrames(50);
    EXPECT_FALSE(Shown("AdSkippedPanel"));
    Engine::RunFrames(12);
    EXPECT_TRUE(Shown("AdSkippedPanel"));
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(rac->userEarned);
}

TEST_F(RewardedAds, OnlyTheLastFeatureToAskIsPaid) {
    Start();
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    int first = 0, second = 0;
    rac->OnReward.RemoveAllListeners();
    rac->OnReward.AddListener([&] { ++first; });
    // Request removes the first feature's listener before adding its own, so first stays at 0.
    Request(second);
    WatchToTheEnd();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardedAds, ALateRewardReachesTheFeatureThatAskedForThatBreak) {
    AdNetwork::ScriptShows({ShowOutcome::RewardAfterClose});
    Start();
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    int asked = 0, later = 0;
    Request(asked);
    // 70 frames are about 1.17 seconds, enough for the one-second break to run out before it is
    // closed.
    Engine::RunFrames(70);  // the break's second
    Tap("RewardedBreakClose");
    ASSERT_TRUE(Until(Closed));
    // Another feature asks meanwhile (no ad is ready yet: only its listener is kept).
    rac->OnReward.RemoveAllListeners();
    rac->OnReward.AddListener([&] { ++later; });
    ASSERT_TRUE(Until([] { return Log::Contains("Rewarded ad granted a reward"); }));
    // The reward goes to the listener in place when the break was shown, although the list was
    // replaced before the reward came in.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(later, 0);
    // The skipped panel came before the late reward.
    EXPECT_TRUE(Shown("AdSkippedPanel"));
}

TEST_F(RewardedAds, AnAdThatFailsToOpenRaisesOnAdFailedAndLoadsAgain) {
    AdNetwork::ScriptShows({ShowOutcome::FailToOpen});
    Start();
    int failed = 0, rewards = 0;
    // Request clears the OnReward listeners only, so this one is still there when the show fails.
    rac->OnAdFailed.AddPersistentListener([&] { ++failed; });
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    Request(rewards);
    ASSERT_TRUE(Until([&] { return failed == 1; }));
    EXPECT_TRUE(Log::Contains("Rewarded ad failed to open full screen content with error : "));
    EXPECT_TRUE(Until([&] { return Loaded(); }));
    // Runs past the one-second wait to show that a failed opening does not lead to the skipped
    // panel.
    Engine::RunFrames(90);
    EXPECT_FALSE(Shown("AdSkippedPanel"));
    EXPECT_FALSE(Shown("RewardedBreak"));
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedAds, CallbacksFromTheAdThreadRunOnTheMainThread) {
    Start();
    // The test's own thread runs the frames, so it is the main thread here. If the reward never
    // came, rewardedOn would keep its empty id and the comparison would fail.
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id rewardedOn;
    ASSERT_TRUE(Until([&] { return Loaded(); }));
    rac->OnReward.RemoveAllListeners();
    rac->OnReward.AddListener([&] { rewardedOn = std::this_thread::get_id(); });
    rac->ShowAd();
    WatchToTheEnd();
    EXPECT_EQ(rewardedOn, main);
}

TEST_F(RewardedAds, TheFacadeStartsTheNetworkOnlyWithANetworkAndTheFirstOneStays) {
    Start();
    AdsManager* first = AdsManager::instance;
    Engine::RunFrames(2);
    EXPECT_TRUE(first->canStartGame);  // airplane mode still starts the game
    EXPECT_EQ(Log::Count("Adapter: HouseAdsAdapter is initialized."), 0);

    // The second facade lives in the active scene and the first in the persistent one. It removes
    // itself within two frames, so the pointer must not be used after them.
    auto* second = hearth::SceneManager::GetActiveScene()->CreateObject("Later")->AddComponent<AdsManager>();
    Engine::RunFrames(2);
    EXPECT_EQ(AdsManager::instance, first);
    EXPECT_EQ(hearth::SceneManager::GetActiveScene()->FindObjectOfType<AdsManager>(), nullptr);
    (void)second;

    // Two initialisations close together: two loads, the newer ad kept.
    first->InitializeAds();
    first->InitializeAds();
    ASSERT_TRUE(Until([] { return Log::Count("Adapter: HouseAdsAdapter is initialized.") == 2; }));
    // Taken once both adapter lines are in, because the loads begin only after that. The 125
    // frames, about 2.08 seconds, leave time for both to start.
    const int loadsBefore = Log::Count("Loading rewarded ad.");
    Engine::RunFrames(125);
    EXPECT_EQ(Log::Count("Loading rewarded ad.") - loadsBefore, 2);
    EXPECT_TRUE(Until([&] { return Loaded(); }));
}
