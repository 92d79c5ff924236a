// The shop's own screens, played with the focus ring: Tab reaches what can
// be pressed on each (not what the screen above covers), and the pad's B
// closes the screen on top, one at a time.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "support/FocusTour.hpp"
#include "support/RealShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using Names = std::set<std::string>;

namespace {

class ShopFocus : public RealShop {
protected:
    void TearDown() override {
        hearth::ui::Focus::Clear();
        hearth::ui::Canvas::uiScale = 1.0f;
        RealShop::TearDown();
    }
    static void Load() {
        hearth::PlayerPrefs::SetInt("TutorialPlayed", 1);
        ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
        Engine::RunFrames(3);
    }
};

TEST_F(ShopFocus, TabReachesThePauseMenuAndItsSettingsAndBClosesTheTopOne) {
    const Names settings = {"CloseSettingsBtn", "MusicVolume", "EffectsVolume", "UiScale",
                            "Fullscreen",       "Vsync",       "FpsCounter",    "RequireConnection"};
    struct Case {
        const char* screen;
        std::function<void()> open;
        Names reached;
        const char* closedByB;  // hidden by B ...
        const char* keptByB;    // ... while this stays
    };
    const Case cases[] = {
        {"walking", [] {}, {"PauseBtn", "FreeCoinsBtn"}, nullptr, nullptr},
        {"the pause menu",
         [] { Tap("PauseBtn"); },
         {"ResumeBtn", "HomeBtn", "SettingsBtn"},
         "PausePanel",
         "PauseBtn"},
        {"the settings over the pause menu",
         [] {
             Tap("PauseBtn");
             Tap("SettingsBtn");
         },
         settings, "SettingsPanel", "PausePanel"},
    };
    // At the largest UI size too: every dialog stays whole, nothing goes off screen.
    for (float uiSize : {1.0f, GameSettings::kMaxUiScale})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.screen);
            SCOPED_TRACE(uiSize);
            hearth::ui::Canvas::uiScale = uiSize;
            Load();
            c.open();
            Engine::RunFrames(2);
            EXPECT_EQ(ReachedByTab(), c.reached);
            if (c.closedByB) {
                PressPad(hearth::PadButton::B);
                EXPECT_EQ(hearth::ui::FindWidget(c.closedByB), nullptr);
                EXPECT_NE(hearth::ui::FindWidget(c.keptByB), nullptr);
            }
            Engine::Reset();
            hearth::Time::timeScale = 1;
        }
}

// Offline, the shop stops behind the no-internet panel: its RETRY is the one
// thing to reach, B does not get past it, and A presses it: the connection is
// checked again.
TEST_F(ShopFocus, OfflineTheRetryIsReachedAndAPressesIt) {
    hearth::Settings::SetBool("net.requireConnection", true);
    hearth::Reachability::Force(false);
    Load();
    Tap("PauseBtn");  // the pause menu checks the connection
    ASSERT_NE(hearth::ui::FindWidget("NoInternetPanel"), nullptr);
    EXPECT_EQ(ReachedByTab(), Names{"RetryBtn"}) << "the pause menu under the panel is out of reach";
    PressPad(hearth::PadButton::B);
    EXPECT_NE(hearth::ui::FindWidget("NoInternetPanel"), nullptr) << "B does not get past the panel";
    const int before = hearth::Log::Count("InternetChecker: the device has no network");
    PressPad(hearth::PadButton::A);
    EXPECT_GT(hearth::Log::Count("InternetChecker: the device has no network"), before);
    hearth::Reachability::Force(std::nullopt);
}

}  // namespace
