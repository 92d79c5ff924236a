/*
 * Plays the rewarded-ad offers and the connection check through the real shop's interface. The
 * fixture builds the ads facade before it loads the shop, and WatchFor takes an offer from loaded
 * ad to closed break, after which each test checks the reward. Ads and connection probes work in
 * real time, so Until runs frames against the wall clock, while waits that depend on game time use
 * RunUntil or RunSeconds.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/ads/MobileAds.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/days/DayHistory.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "game/economy/ProductDetails.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/shop/GameManager.hpp"
#include "support/RealShop.hpp"

using hearth::Engine;
using hearth::Settings;
using hearth::Time;
using Hearthline::CurrencyManager;
using Hearthline::InternetChecker;
using Hearthline::OrderQueueManager;

namespace {

// The real shop with the ads facade made first, as the game makes it, on a
// quick network (answers at once, every load filled, one-second breaks).
class AdsInShop : public RealShop {
protected:
    void SetUp() override {
        RealShop::SetUp();
        // The ad settings are in place before the facade is built, so its first load already uses
        // them.
        Settings::SetFloat("ads.latencySeconds", 0);
        Settings::SetFloat("ads.fillRate", 1);
        Settings::SetFloat("ads.breakSeconds", 1);
        hearth::Reachability::Force(false);  // the facade starts nothing by itself
        Hearthline::AdsManager::Build(hearth::SceneManager::PersistentScene());
        // Written before the shop loads, so it starts past the tutorial with 1000 coins, the base
        // for the sums in the tests.
        hearth::PlayerPrefs::SetInt("TutorialPlayed", 1);
        hearth::PlayerPrefs::SetInt("firstTimeUpdate", 1);
        hearth::PlayerPrefs::SetInt("Coins", 1000);
        hearth::PlayerPrefs::SetInt("Equipment0", 1);
        ASSERT_TRUE(hearth::SceneManager::LoadScene(Hearthline::kShopSceneIndex));
        Engine::RunSeconds(0.6);
    }
    void TearDown() override {
        RealShop::TearDown();
        Hearthline::DayHistory::Close();
        hearth::ads::MobileAds::Reset();
        // An empty value lifts the forced answer, so later tests do not inherit the offline state.
        hearth::Reachability::Force(std::nullopt);
        Settings::Reset();
    }

    // Frames with real time passing for the ad thread and the probe.
    static bool Until(const std::function<bool()>& pred, double realSeconds = 6) {
        // The limit is real time. A pass advances the game by a sixtieth of a second but sleeps
        // only about a millisecond, so game time can run far ahead. A condition that already holds
        // returns true without running a frame.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Engine::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool Persistent(const char* name) {
        // The break and its panels live in the persistent scene with the facade, so they are
        // looked up there and not in the shop. A missing object counts as not shown.
        auto* o = hearth::SceneManager::PersistentScene().Find(name, true);
        return o && o->activeInHierarchy();
    }
    // Waits for a ready ad, taps the offer and watches the break to its end.
    static void WatchFor(const char* offer) {
        // An ASSERT that fails here ends only this helper, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(Until([] { return hearth::Log::Contains("Rewarded ad loaded with response"); }));
        Tap(offer);
        ASSERT_TRUE(Persistent("RewardedBreak"));
        // The reward must be granted before the break is closed, which is also why the skipped
        // panel has to stay hidden below.
        ASSERT_TRUE(Until([] { return hearth::Log::Contains("Rewarded ad granted a reward"); }));
        Tap("RewardedBreakClose");
        Engine::RunSeconds(1.2);
        EXPECT_FALSE(Persistent("RewardedBreak"));
        EXPECT_FALSE(Persistent("AdSkippedPanel"));
    }
};

}  // namespace

TEST_F(AdsInShop, TheFreeCoinsOfferPaysAThousandAfterAWatchedBreak) {
    WatchFor("FreeCoinsBtn");
    // The 1000 starting coins plus the 1000 from the offer, checked in the account and on the HUD.
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 2000);
    EXPECT_EQ(TextOf("CoinsText"), "2000");
}

TEST_F(AdsInShop, TheKitchenAdSpeedUpServesTheOrderAtOnce) {
    OrderQueueManager* queue = OrderQueueManager::Instance;
    queue->AddDelivery({0}, false);
    // The speed-up is tried only once the order is under way.
    ASSERT_TRUE(RunUntil([&] { return queue->CoStarted; }, 5));
    queue->CheckAndActivatePanel(true);  // as on leaving the counter
    Engine::RunSeconds(1);
    ASSERT_TRUE(Shown("DeliveryPanel"));
    WatchFor("SpeedDeliveryRewardBtn");
    EXPECT_TRUE(RunUntil([] { return hearth::Log::Contains("Order is ready "); }, 1));
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1000) << "the ad costs no coins";
}

TEST_F(AdsInShop, TheDeliveryAdSpeedUpBringsTheStockAtOnce) {
    auto* delivery = Hearthline::DeliveryManager::Instance;
    // The search includes inactive objects, so the card is found without opening the PC.
    auto* card = hearth::SceneManager::GetActiveScene()->FindObjectOfType<Hearthline::ProductDetails>(true);
    ASSERT_NE(delivery, nullptr);
    ASSERT_NE(card, nullptr);
    const std::string stockKey = "Item" + std::to_string(card->productType);
    // Read before ordering, so the final check holds whatever stock the shop starts with.
    const int stock = hearth::PlayerPrefs::GetInt(stockKey, 0);
    delivery->AddDelivery(*card);
    delivery->CheckAndActivatePanel(true);  // as on closing the PC
    Engine::RunSeconds(1);
    ASSERT_TRUE(Shown("DeliveryAdBtn"));
    WatchFor("DeliveryAdBtn");
    EXPECT_TRUE(
        RunUntil([&] { return hearth::PlayerPrefs::GetInt(stockKey, 0) == stock + card->StockToAdd; }, 1));
}

TEST_F(AdsInShop, TheDayReportDoublesTheTakingsAfterAWatchedBreak) {
    Hearthline::DayReportManager::Instance->UpdateTotalProfit(250);
    // Jumps the clock to the end of the day; the next frame notices it and the report can be
    // opened.
    Hearthline::GameManager::Instance->daynightCycle->timeOfDay = Hearthline::DayNightCycle::kDayEnd;
    Engine::RunFrames(1);
    Tap("StartNewDayBtn");
    ASSERT_TRUE(Shown("X2Btn"));
    WatchFor("X2Btn");
    // The balance ends 250 above the starting 1000, while the report shows the doubled takings, 2
    // x 250 = 500.
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1250);
    EXPECT_EQ(TextOf("TotalProfittxt"), "$500");
}

TEST_F(AdsInShop, OfflineThePauseMenuStopsBehindTheNoInternetPanelUntilARetrySucceeds) {
    httplib::Server server;
    bool online = false;
    server.Get("/generate_204", [&](const httplib::Request&, httplib::Response& res) {
        res.status = online ? 204 : 200;  // a captive portal until the player gets back online
    });
    // Binding first makes the port known, so the probe address can be set once the server is
    // running.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Settings::SetString("net.probeUrl", "http://127.0.0.1:" + std::to_string(port) + "/generate_204");
    Settings::SetBool("net.requireConnection", true);

    // No network at all: the panel at once.
    Tap("PauseBtn");
    EXPECT_TRUE(Shown("NoInternetPanel"));
    EXPECT_EQ(Time::timeScale, 0.0f);

    // A network behind a portal: still offline after the retry.
    hearth::Reachability::Force(true);
    Tap("RetryBtn");
    // The retry probes the local server, which still answers 200 instead of 204, so the gate must
    // settle on Offline although a network is reported.
    ASSERT_TRUE(
        Until([] { return InternetChecker::instance->State() == InternetChecker::GateState::Offline; }));
    EXPECT_TRUE(Shown("NoInternetPanel"));

    // From here the server answers 204, so the next retry gets through.
    online = true;
    Tap("RetryBtn");
    ASSERT_TRUE(Until([] { return !Shown("NoInternetPanel"); }));
    EXPECT_TRUE(Shown("PausePanel"));
    // Closing the panel must not restart the clock by itself, because the pause menu stops it too.
    // Time runs again only after Resume.
    EXPECT_EQ(Time::timeScale, 0.0f) << "the pause menu is still open";
    Tap("ResumeBtn");
    ASSERT_TRUE(
        Until([] { return InternetChecker::instance->State() == InternetChecker::GateState::Online; }));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("NoInternetPanel"));
    // Stopping the server makes the listening call return, so the thread can be joined.
    server.stop();
    thread.join();
}
