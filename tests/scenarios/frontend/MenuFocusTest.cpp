// The real menu's dialogs, played with the focus ring: Tab reaches every
// button and slider that can be pressed on each dialog (none of the screen
// behind it, none hidden or locked), and the pad's B closes the dialog where
// it has a close or cancel button.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "support/FocusTour.hpp"
#include "support/RealShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;
using Names = std::set<std::string>;

namespace {

// Opens the main menu with settings and clock under the test's control. The state it changes is
// static and outlives a test, so whatever SetUp or a case alters has to be put back in TearDown.
class MenuFocus : public RealShop {
protected:
    void SetUp() override {
        RealShop::SetUp();
        RegisterMainMenuScene();
        hearth::Settings::SetBool("net.requireConnection", false);
        hearth::DateTime start;
        hearth::DateTime::FromParts(2026, 5, 2, 18, 30, 0, start);
        // The calendar and the free spin depend on the time, so a fixed clock gives the same
        // dialogs on every run.
        hearth::DateTime::SetTestNow(start);
    }
    void TearDown() override {
        // Focus, UI scale, forced reachability, settings and clock are shared by the whole
        // process. Left as they are, they would change the tests that run next.
        hearth::ui::Focus::Clear();
        hearth::ui::Canvas::uiScale = 1.0f;
        hearth::Reachability::Force(std::nullopt);
        hearth::Settings::Reset();
        hearth::DateTime::ClearTestNow();
        hearth::DateTime::ResetClockOffset();
        RealShop::TearDown();
    }
    static void OpenMenu() {
        hearth::SceneManager::LoadScene(kMainMenuSceneIndex);
        // Lets the new scene start up before a test looks for its buttons.
        Engine::RunFrames(3);
    }
};

TEST_F(MenuFocus, TabReachesEachDialogsButtonsAndBClosesIt) {
    // Kept apart from the table only for its length. A control added to the settings dialog must
    // be added here too, since the sets are compared exactly.
    const Names settings = {"CloseSettingsBtn", "MusicVolume", "EffectsVolume", "UiScale",
                            "Fullscreen",       "Vsync",       "FpsCounter",    "RequireConnection"};
    struct Case {
        const char* screen;
        std::function<void()> before;  // the store before the menu opens
        std::function<void()> open;
        Names reached;
        const char* closedByB;  // the panel B hides, or nullptr where B must leave it up
    };
    const auto none = [] {};
    // No free spin and 99 coins, too few for a paid one, which leaves the ad as the only way to
    // spin.
    const auto waitingForASpin = [] {
        PlayerPrefs::SetInt("hasFreeSpin", 0);
        PlayerPrefs::SetInt("Coins", 99);
    };
    const Case cases[] = {
        {"the calendar with a reward to claim",
         none,
         [] { Tap("DailyRewardBtn"); },
         {"ClaimBtn", "CloseDailyRewardBtn"},
         "DailyRewardPanel"},
        {"the reward box over the calendar",
         none,
         [] {
             Tap("DailyRewardBtn");
             Tap("ClaimBtn");
             // The result of the wait is not checked here. If the box fails to appear within 5
             // seconds, the comparison of reached names fails instead.
             RunUntil([] { return Shown("RewardBoxOkBtn"); }, 5);
         },
         {"RewardBoxOkBtn"},
         nullptr},
        {"the calendar waiting for tomorrow",
         none,
         [] {
             // Claims the reward and dismisses its box, so the calendar is back on top with
             // nothing left to claim and only its close button in the ring.
             Tap("DailyRewardBtn");
             Tap("ClaimBtn");
             RunUntil([] { return Shown("RewardBoxOkBtn"); }, 5);
             Tap("RewardBoxOkBtn");
         },
         {"CloseDailyRewardBtn"},
         "DailyRewardPanel"},
        {"the wheel with a free spin",
         none,
         [] { Tap("SpinWheelBtn"); },
         {"FreeSpinBtn", "CloseSpinBtn"},
         "SpinPanel"},
        {"the wheel turning",
         none,
         [] {
             // Checked while the wheel still turns: the expected set is empty, so even the close
             // button must be out of reach until the prize shows.
             Tap("SpinWheelBtn");
             Tap("FreeSpinBtn");
         },
         {},
         nullptr},
        {"the prize",
         none,
         [] {
             Tap("SpinWheelBtn");
             Tap("FreeSpinBtn");
             RunUntil([] { return Shown("CollectBtn"); }, 13);
         },
         {"CollectBtn"},
         nullptr},
        {"the wheel waiting, too poor to pay",
         waitingForASpin,
         [] { Tap("SpinWheelBtn"); },
         {"AdSpinBtn", "CloseSpinBtn"},
         "SpinPanel"},
        {"the start-over alert",
         [] { PlayerPrefs::SetInt("TutorialPlayed", 1); },
         [] { Tap("StartNewGameBtn"); },
         {"AlertConfirmBtn", "AlertCancelBtn"},
         "AlertPanel"},
        {"the settings", none, [] { Tap("SettingsBtn"); }, settings, "SettingsPanel"},
        {"no video for the ad spin",
         [waitingForASpin] {
             waitingForASpin();
             // Set before the ads manager is built again, so that the new one starts with no ads
             // to offer and the tap leads to the "not available" dialog.
             hearth::Settings::SetFloat("ads.fillRate", 0);
             AdsManager::Build(hearth::SceneManager::PersistentScene());
         },
         [] {
             Tap("SpinWheelBtn");
             Tap("AdSpinBtn");
         },
         {"AdNotAvailableOkBtn"},
         "AdNotAvailablePanel"},
        {"the rewarded break",
         [waitingForASpin] {
             waitingForASpin();
             hearth::Settings::SetFloat("ads.fillRate", 1);
             // No delay in loading, and a break of 5 seconds, long enough to still be on screen
             // when Tab and B are tried a few frames after it opens.
             hearth::Settings::SetFloat("ads.latencySeconds", 0);
             hearth::Settings::SetFloat("ads.breakSeconds", 5);
             AdsManager::Build(hearth::SceneManager::PersistentScene());
         },
         [] {
             // The ad must have loaded before the button is tapped, or the tap could bring up the
             // "not available" dialog instead of the break.
             RunUntil([] { return hearth::Log::Contains("Rewarded ad loaded with response"); }, 5);
             Tap("SpinWheelBtn");
             Tap("AdSpinBtn");
         },
         {"RewardedBreakPicture", "RewardedBreakClose"},
         "RewardedBreak"},
    };
    // At the largest UI size too: every dialog stays whole, nothing goes off screen.
    for (float uiSize : {1.0f, GameSettings::kMaxUiScale})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.screen);
            SCOPED_TRACE(uiSize);
            hearth::ui::Canvas::uiScale = uiSize;
            // Cases write prefs of their own, such as the used-up free spin, and the whole table
            // runs once per UI size. Wiping the store keeps one case from deciding what the next
            // one sees.
            PlayerPrefs::DeleteAll();
            hearth::Settings::SetBool("net.requireConnection", false);
            hearth::Reachability::Force(std::nullopt);
            // Runs after the wipe, so its prefs survive, and before the menu opens, so the menu
            // starts from them.
            c.before();
            OpenMenu();
            c.open();
            Engine::RunFrames(2);
            // The sets must be equal, so an extra control, such as one from the screen behind the
            // dialog, fails just as a missing one does.
            EXPECT_EQ(ReachedByTab(), c.reached);
            if (c.closedByB) {
                // The panel has to be found first. Otherwise a misspelt name or a dialog that
                // never opened would pass as closed.
                ASSERT_NE(hearth::ui::FindWidget(c.closedByB), nullptr);
                PressPad(hearth::PadButton::B);
                EXPECT_EQ(hearth::ui::FindWidget(c.closedByB), nullptr);
            }
            // Clears this case away before the next menu is opened, including dialogs that are
            // still up, such as the prize.
            Engine::Reset();
        }
}

// Esc backs out of the menu's dialogs as B does, the topmost first.
TEST_F(MenuFocus, EscClosesTheMenusDialogs) {
    const struct {
        const char* opener;
        const char* panel;
    } dialogs[] = {{"DailyRewardBtn", "DailyRewardPanel"},
                   {"SpinWheelBtn", "SpinPanel"},
                   {"SettingsBtn", "SettingsPanel"},
                   {"StartNewGameBtn", "AlertPanel"}};
    PlayerPrefs::SetInt("TutorialPlayed", 1);  // so NEW GAME asks first
    // The menu is opened once for all four dialogs, so each must really be gone before the next
    // opener can be tapped.
    OpenMenu();
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.panel);
        Tap(d.opener);
        ASSERT_NE(hearth::ui::FindWidget(d.panel), nullptr);
        PressKey(hearth::KeyCode::Escape);
        EXPECT_EQ(hearth::ui::FindWidget(d.panel), nullptr);
    }
    // The alert comes last, and confirming it would start a new game. Still being in the menu
    // scene shows that Esc counted as cancel.
    EXPECT_EQ(hearth::SceneManager::GetActiveScene()->buildIndex(), kMainMenuSceneIndex)
        << "nothing confirmed";
}

}  // namespace
