// The real menu, headless: continue and new game reach the shop through the
// loading screen, the shop's home button comes back, and the calendar and
// the wheel keep their rewards.
#include <string>

#include "engine/platform/DateTime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/frontend/MainMenuManager.hpp"
#include "game/frontend/SpinWheel.hpp"
#include "game/frontend/SpinWheelArrow.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "support/RealShop.hpp"

using namespace Hearthline;
using hearth::PlayerPrefs;
using hearth::SceneManager;

namespace {

// The clock is frozen at one moment for the length of a test, so countdown texts and due rewards
// depend on AdvanceClock and not on how long the test takes to run.
class Menu : public RealShop {
protected:
    void SetUp() override {
        RealShop::SetUp();
        RegisterMainMenuScene();
        // FromParts fills its last argument, so start_ has to be set here before it is handed to
        // SetTestNow.
        hearth::DateTime::FromParts(2026, 5, 2, 18, 30, 0, start_);
        hearth::DateTime::SetTestNow(start_);
    }
    void TearDown() override {
        // The test clock and its offset are static state that outlives the fixture. Without both
        // resets, the 24 hours added by the calendar test would carry over into whatever runs
        // next.
        hearth::DateTime::ClearTestNow();
        hearth::DateTime::ResetClockOffset();
        RealShop::TearDown();
    }
    static void OpenMenu() {
        SceneManager::LoadScene(kMainMenuSceneIndex);
        hearth::Engine::RunFrames(3);
    }
    static int Scene() { return SceneManager::GetActiveScene()->buildIndex(); }
    static hearth::ui::Button* Btn(const std::string& name) {
        return Obj(name)->GetComponent<hearth::ui::Button>();
    }
    static glm::vec4 Face(const std::string& name) {
        return Obj(name)->GetComponent<hearth::ui::Image>()->color;
    }
    // Runs until the scene is `index`; the seconds that took.
    static double LoadTo(int index) {
        // Measured in unscaled time, so a changed timeScale does not distort the length of the
        // load.
        const double start = hearth::Time::unscaledTime;
        // A scene that has not come up after 30 seconds is recorded as a failure, but the elapsed
        // time is still returned and the test goes on.
        EXPECT_TRUE(RunUntil([index] { return Scene() == index; }, 30)) << "scene " << index;
        return hearth::Time::unscaledTime - start;
    }

    hearth::DateTime start_;
};

TEST_F(Menu, AFirstLaunchSuggestsANewGameAndStartsItWithoutAsking) {
    OpenMenu();
    EXPECT_FALSE(Btn("ContinueBtn")->interactable);
    EXPECT_FALSE(Shown("ContiBtnArrow"));
    auto* menu = SceneManager::GetActiveScene()->FindObjectOfType<MainMenuManager>();
    // The highlight marks the suggested button: the new game one carries the menu's highlight
    // colour while the continue button stays plain white.
    EXPECT_EQ(Face("StartNewGameBtn"), menu->HiglightColor);
    EXPECT_EQ(Face("ContinueBtn"), glm::vec4(1.0f));
    Tap("StartNewGameBtn");
    EXPECT_FALSE(Shown("AlertPanel"));
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_GE(LoadTo(kShopSceneIndex), 4.9);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialPlayed", 0), 0);
}

TEST_F(Menu, ANewGameErasesTheSaveOnlyOnceConfirmed) {
    // This pref makes the menu treat the save as a game that can be continued, which enables the
    // continue button and puts the alert in front of a new game.
    PlayerPrefs::SetInt("TutorialPlayed", 1);
    PlayerPrefs::SetInt("Coins", 4321);
    PlayerPrefs::SetInt("lastReward", 3);
    OpenMenu();
    EXPECT_TRUE(Btn("ContinueBtn")->interactable);
    EXPECT_TRUE(Shown("ContiBtnArrow"));
    Tap("StartNewGameBtn");
    EXPECT_TRUE(Shown("AlertPanel"));
    Tap("AlertCancelBtn");
    EXPECT_FALSE(Shown("AlertPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 4321) << "nothing erased before the confirmation";
    Tap("StartNewGameBtn");
    Tap("AlertConfirmBtn");
    // Checked before the shop is loaded, so the missing keys are the work of the confirmation and
    // not of the scene that follows.
    EXPECT_FALSE(PlayerPrefs::HasKey("lastReward"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TutorialPlayed"));
    LoadTo(kShopSceneIndex);
}

TEST_F(Menu, ContinueReachesTheShopAndHomeComesBack) {
    PlayerPrefs::SetInt("TutorialPlayed", 1);
    PlayerPrefs::SetInt("Coins", 600);
    OpenMenu();
    Tap("ContinueBtn");
    LoadTo(kShopSceneIndex);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 600) << "continuing keeps the save";
    hearth::Engine::RunFrames(5);
    Tap("PauseBtn");
    Tap("HomeBtn");
    // HomeBtn is tapped from the pause panel, so the time scale has to be back at 1 before the
    // menu loads.
    EXPECT_EQ(hearth::Time::timeScale, 1.0f);
    EXPECT_GE(LoadTo(kMainMenuSceneIndex), 4.9);
    hearth::Engine::RunFrames(3);
    EXPECT_TRUE(Btn("ContinueBtn")->interactable);
}

TEST_F(Menu, TheCalendarAndTheWheelPayAndWait) {
    OpenMenu();
    Tap("DailyRewardBtn");
    Tap("ClaimBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 100);
    EXPECT_TRUE(RunUntil([] { return Shown("RewardBoxOkBtn"); }, 5));
    Tap("RewardBoxOkBtn");
    EXPECT_FALSE(Shown("ClaimBtn"));
    EXPECT_EQ(TextOf("TimeRemainingText"), "24 H 00 m 00 s ") << "the test clock stands still";
    // Exactly the 24 hours shown as remaining are added, and a few frames then let the menu notice
    // that the next reward is due.
    hearth::DateTime::AdvanceClock(hearth::TimeSpan::FromHours(24));
    hearth::Engine::RunFrames(3);
    EXPECT_TRUE(Shown("ClaimBtn"));
    Tap("ClaimBtn");
    // The first claim paid 100 and the second adds 200, giving 300.
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 0), 300);
    EXPECT_TRUE(RunUntil([] { return Shown("RewardBoxOkBtn"); }, 5));
    Tap("RewardBoxOkBtn");
    Tap("CloseDailyRewardBtn");

    Tap("SpinWheelBtn");
    Tap("FreeSpinBtn");
    // The fallback is 1, so reading 0 proves that the spin wrote the key.
    EXPECT_EQ(PlayerPrefs::GetInt("hasFreeSpin", 1), 0);
    EXPECT_FALSE(Btn("CloseSpinBtn")->interactable) << "the wheel cannot be closed mid-spin";
    EXPECT_TRUE(RunUntil([] { return Shown("CollectBtn"); }, 13));
    auto* arrow = SceneManager::GetActiveScene()->FindObjectOfType<SpinWheelArrow>();
    auto* wheel = SceneManager::GetActiveScene()->FindObjectOfType<SpinWheel>();
    // The bound follows the spin's length: with a randomTime of 3, at least 8 * 3 = 24 ticks are
    // expected.
    EXPECT_GE(arrow->ticks(), 8 * wheel->randomTime) << "the pointer ticks on every peg that passes it";
    Tap("CollectBtn");
    Tap("CloseSpinBtn");
    EXPECT_FALSE(Shown("SpinPanel"));
    // A rewarded break makes the free spin due at the next tick.
    SceneManager::GetActiveScene()->FindObjectOfType<MainMenuManager>()->FreeSpin();
    hearth::Engine::RunFrames(2);
    EXPECT_EQ(TextOf("MainTimeTxt"), "SPIN NOW !");
}

}  // namespace
