#include <gtest/gtest.h>

#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "support/RealShop.hpp"

using hearth::Engine;
using hearth::SceneManager;
using hearth::Time;

namespace {

// The main menu with the connection check on and no network at all.
class MenuGate : public RealShop {
protected:
    void SetUp() override {
        RealShop::SetUp();
        Hearthline::RegisterMainMenuScene();
        hearth::Settings::SetBool("net.requireConnection", true);
        hearth::Reachability::Force(false);
    }
    void TearDown() override {
        RealShop::TearDown();
        hearth::Reachability::Force(std::nullopt);
        hearth::Settings::Reset();
    }
    static int Scene() { return SceneManager::GetActiveScene()->buildIndex(); }
};

}  // namespace

TEST_F(MenuGate, ANewGameOfflineStopsBehindThePanelAndTheShopNeverOpensFrozen) {
    SceneManager::LoadScene(Hearthline::kMainMenuSceneIndex);
    Engine::RunFrames(3);
    Tap("StartNewGameBtn");
    EXPECT_TRUE(Shown("NoInternetPanel"));
    EXPECT_EQ(Time::timeScale, 0.0f);
    // The new game loads on behind the panel; the shop must not open with
    // a stopped clock and nothing to say why.
    ASSERT_TRUE(RunUntil([] { return Scene() == Hearthline::kShopSceneIndex; }, 20));
    Engine::RunFrames(5);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("NoInternetPanel"));
}
