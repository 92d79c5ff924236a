#include <gtest/gtest.h>

#include "engine/ads/MobileAds.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "support/RealShop.hpp"

using hearth::Engine;
using hearth::SceneManager;
using hearth::Time;

namespace {

// The main menu, with the connection check on and no network at all unless a test says otherwise.
class AdsInMenu : public RealShop {
protected:
    void SetUp() override {
        RealShop::SetUp();
        Hearthline::RegisterMainMenuScene();
        hearth::Settings::SetBool("net.requireConnection", true);
        hearth::Reachability::Force(false);
    }
    void TearDown() override {
        RealShop::TearDown();
        hearth::ads::MobileAds::Reset();
        hearth::Reachability::Force(std::nullopt);
        hearth::Settings::Reset();
    }
    static int Scene() { return SceneManager::GetActiveScene()->buildIndex(); }
};

}  // namespace

TEST_F(AdsInMenu, ANewGameOfflineStopsBehindThePanelAndTheShopNeverOpensFrozen) {
    SceneManager::LoadScene(Hearthline::kMainMenuSceneIndex);
    Engine::RunFrames(3);
    Tap("StartNewGameBtn");
    EXPECT_TRUE(Shown("NoInternetPanel"));
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Over the loading panel, where the player can see it and press RETRY.
    ASSERT_TRUE(Shown("LoadingPanel"));
    Tap("RetryBtn");
    // The new game loads on behind the panel; the shop must not open with
    // a stopped clock and nothing to say why.
    ASSERT_TRUE(RunUntil([] { return Scene() == Hearthline::kShopSceneIndex; }, 20));
    Engine::RunFrames(5);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("NoInternetPanel"));
}

TEST_F(AdsInMenu, TheWheelsAdSpinGrantsAFreeSpinAfterAWatchedBreak) {
    hearth::Settings::SetBool("net.requireConnection", false);
    hearth::Settings::SetFloat("ads.latencySeconds", 0);
    hearth::Settings::SetFloat("ads.fillRate", 1);
    hearth::Settings::SetFloat("ads.breakSeconds", 1);
    Hearthline::AdsManager::Build(SceneManager::PersistentScene());
    hearth::PlayerPrefs::SetInt("hasFreeSpin", 0);
    SceneManager::LoadScene(Hearthline::kMainMenuSceneIndex);
    ASSERT_TRUE(RunUntil([] { return hearth::Log::Contains("Rewarded ad loaded with response"); }, 5));
    Tap("SpinWheelBtn");
    Tap("AdSpinBtn");
    ASSERT_TRUE(RunUntil([] { return hearth::Log::Contains("Rewarded ad granted a reward"); }, 5));
    Tap("RewardedBreakClose");
    Engine::RunSeconds(1.2);
    EXPECT_EQ(hearth::PlayerPrefs::GetInt("hasFreeSpin", 0), 1);
    EXPECT_TRUE(Shown("FreeSpinBtn"));
}
