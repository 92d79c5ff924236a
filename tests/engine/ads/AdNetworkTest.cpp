/*
 * Checks how rewarded ads load, show, pay and close, against an ad network set up for quick and
 * certain answers. A test starts a load or a break, then pumps engine frames through Until until a
 * callback has changed a local variable. The break's close button is clicked by name, as a player
 * would press it. Network settings, the event thread and the time scale are shared static state,
 * so the fixture sets the first two before each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/MobileAds.hpp"
#include "engine/ads/RewardedAd.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UiClick.hpp"

using hearth::Engine;
using namespace hearth::ads;

namespace {

class Network : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkConfig c;
        // With no latency, a full fill rate and a half-second break, a load that is not scripted
        // succeeds at once and a break can be watched to its end within a test.
        c.latencySeconds = 0;
        c.fillRate = 1;
        c.breakSeconds = 0.5;
        AdNetwork::Configure(c);
        MobileAds::SetRaiseAdEventsOnMainThread(true);
        hearth::SceneManager::CreateEmptyScene("Ads");
    }
    void TearDown() override {
        Engine::Reset();
        MobileAds::Reset();
    }
    // Runs frames until the condition holds. After five real seconds it returns false, so a lost
    // callback fails the test and does not hang it.
    static bool Until(const std::function<bool()>& pred) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Engine::Frame(1.0 / 60.0);
            // The short sleep lets other threads run between frames, which callbacks off the main
            // thread depend on.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Loads one ad and waits for the answer.
    static std::shared_ptr<RewardedAd> LoadOne(AdError* error = nullptr, std::thread::id* on = nullptr) {
        std::shared_ptr<RewardedAd> got;
        bool answered = false;
        // The callback writes to this function's locals by reference, so the wait below has to
        // come before the return.
        RewardedAd::Load(kTestRewardedAdUnit, AdRequest{},
                         [&](std::shared_ptr<RewardedAd> ad, const AdError* e) {
                             got = std::move(ad);
                             // Without an error the caller's value stays as it was, so a caller
                             // that reuses one must clear it first.
                             if (e && error) *error = *e;
                             if (on) *on = std::this_thread::get_id();
                             answered = true;
                         });
        EXPECT_TRUE(Until([&] { return answered; }));
        return got;
    }
};

}  // namespace

TEST_F(Network, AnswersReachTheMainThreadOnlyWhenAskedTo) {
    std::thread::id on;
    ASSERT_TRUE(LoadOne(nullptr, &on));
    EXPECT_EQ(on, std::this_thread::get_id());

    MobileAds::SetRaiseAdEventsOnMainThread(false);
    // The callback runs on another thread. It stores the thread id before it sets this atomic
    // flag, so once the flag reads true the id can be read too.
    std::atomic<bool> answered{false};
    std::thread::id offOn;
    RewardedAd::Load(kTestRewardedAdUnit, AdRequest{}, [&](std::shared_ptr<RewardedAd>, const AdError*) {
        offOn = std::this_thread::get_id();
        answered = true;
    });
    ASSERT_TRUE(Until([&] { return answered.load(); }));
    EXPECT_NE(offOn, std::this_thread::get_id());
}

TEST_F(Network, ScriptedLoadsComeInOrderThenTheFillRateDecides) {
    // Three scripted answers serve the first three loads. The fourth finds the script used up and
    // is filled at rate 1, and the fifth fails at rate 0.
    AdNetwork::ScriptLoads({LoadOutcome::NoFill, LoadOutcome::NetworkError, LoadOutcome::Empty});
    AdError e;
    EXPECT_FALSE(LoadOne(&e));
    EXPECT_EQ(e.code, AdError::kNoFill);
    EXPECT_FALSE(LoadOne(&e));
    EXPECT_EQ(e.code, AdError::kNetwork);
    // Cleared so that kNetwork from the load before cannot pass for this answer.
    e = {};
    EXPECT_FALSE(LoadOne(&e));
    EXPECT_EQ(e.code, AdError::kInternal);  // neither ad nor error
    EXPECT_TRUE(LoadOne());
    NetworkConfig c = AdNetwork::Config();
    c.fillRate = 0;
    AdNetwork::Configure(c);
    EXPECT_FALSE(LoadOne());
}

TEST_F(Network, ABreakPaysOnlyWhenWatchedAndAnAdShowsOnce) {
    auto ad = LoadOne();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    ad->OnAdPaid = [&](AdValue) { events.push_back("paid"); };
    ad->OnAdFullScreenContentClosed = [&] { events.push_back("closed"); };
    ad->OnAdFullScreenContentFailed = [&](AdError) { events.push_back("failed"); };
    int rewards = 0;
    ad->Show([&](Reward) { ++rewards; });
    // The ad counts as used from the call to Show, before the break has ended.
    EXPECT_FALSE(ad->CanShowAd());
    // The close button is pressed after the reward has come, which makes this a break watched to
    // its end.
    ASSERT_TRUE(Until([&] { return rewards == 1; }));
    std::string why;
    ASSERT_TRUE(hearth::ui::Click("RewardedBreakClose", &why)) << why;
    ASSERT_TRUE(Until([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid", "closed"}));

    // Showing the same ad again adds a fourth event, a failure, to the three above.
    ad->Show([&](Reward) { ++rewards; });
    ASSERT_TRUE(Until([&] { return events.size() == 4; }));
    EXPECT_EQ(events.back(), "failed");

    // Closed early: no reward. Destroyed: no more events.
    auto early = LoadOne();
    int earlyRewards = 0, closed = 0;
    early->OnAdFullScreenContentClosed = [&] { ++closed; };
    early->Show([&](Reward) { ++earlyRewards; });
    // Clicked straight after Show with no frame between, so none of the half-second break has been
    // watched.
    ASSERT_TRUE(hearth::ui::Click("RewardedBreakClose", &why)) << why;
    ASSERT_TRUE(Until([&] { return closed == 1; }));
    // Sixty frames are about one second, twice the length of the break, so a reward that was still
    // running would show up here.
    Engine::RunFrames(60);
    EXPECT_EQ(earlyRewards, 0);

    auto gone = LoadOne();
    int goneEvents = 0;
    gone->OnAdFullScreenContentOpened = [&] { ++goneEvents; };
    gone->Show([&](Reward) { ++goneEvents; });
    // Destroyed before a frame has run, so even the opened event must not arrive.
    gone->Destroy();
    Engine::RunFrames(60);
    // The pause gives other threads time to finish, and the two frames after it would deliver what
    // they had queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Engine::RunFrames(2);
    EXPECT_EQ(goneEvents, 0);
    EXPECT_EQ(hearth::SceneManager::PersistentScene().Find("RewardedBreak", true), nullptr);
}

// The game's clock stands while a break is up, and runs again as it was once
// it goes; a clock already stopped (a paused game) stays stopped.
TEST_F(Network, ABreakStopsTheGameClockWhileItIsUp) {
    for (float before : {1.0f, 0.5f, 0.0f}) {  // running, slowed, paused
        // Set before the load, so the last round also shows that loading and closing work while
        // the game clock stands at zero.
        hearth::Time::timeScale = before;
        auto ad = LoadOne();
        ASSERT_TRUE(ad);
        bool closed = false;
        ad->OnAdFullScreenContentClosed = [&] { closed = true; };
        ad->Show([](Reward) {});
        ASSERT_TRUE(
            Until([] { return hearth::SceneManager::PersistentScene().Find("RewardedBreak", true); }));
        EXPECT_EQ(hearth::Time::timeScale, 0.0f) << "before " << before;
        std::string why;
        ASSERT_TRUE(hearth::ui::Click("RewardedBreakClose", &why)) << why;
        ASSERT_TRUE(Until([&] { return closed; }));
        Engine::RunFrames(2);
        EXPECT_EQ(hearth::Time::timeScale, before);
    }
    // The last round leaves the shared clock at 0, which would pause whatever runs after this
    // test.
    hearth::Time::timeScale = 1.0f;
}
