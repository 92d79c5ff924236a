/*
 * Drives the shop through whole days: the clock runs to its end, the shop closes, the report opens
 * and a new morning begins. Tests set the day's time directly and then run frames, so the cycle
 * itself reacts as it would in play. Figures are read back from the on-screen texts, the stored
 * preferences and the day history. Preferences a test needs must be set before the load, while the
 * report's figures are filled in after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ads/MobileAds.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/render/Light.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiClick.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayHistory.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/days/QuestManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameSounds.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/SoundsManager.hpp"
#include "game/shop/ToogleSignBoard.hpp"
#include "support/RealShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;

namespace {

// Keeps pointers into the loaded scene, which Load fills again each time; they are of no use
// before it has run.
class Day : public RealShop {
protected:
    // The scene goes first, then the state that outlives it: the ads, the forced reachability and
    // the day history. Both managers must have cleared their Instance by then, or the next test
    // would start with a stale one.
    void TearDown() override {
        RealShop::TearDown();
        hearth::ads::MobileAds::Reset();
        hearth::Reachability::Force(std::nullopt);
        DayHistory::Close();
        EXPECT_EQ(DayReportManager::Instance, nullptr);
        EXPECT_EQ(QuestManager::Instance, nullptr);
    }
    // Passing false starts the tutorial, which the game treats as a new game.
    void Load(bool tutorialPlayed = true) {
        PlayerPrefs::SetInt("TutorialPlayed", tutorialPlayed ? 1 : 0);
        PlayerPrefs::SetInt("firstTimeUpdate", 1);
        ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
        Engine::RunSeconds(0.6);
        game = GameManager::Instance;
        ASSERT_NE(game, nullptr);
        cycle = game->daynightCycle;
        report = DayReportManager::Instance;
        ASSERT_NE(cycle, nullptr);
        ASSERT_NE(report, nullptr);
    }
    // Ends the day on the next frame, as the tutorial does.
    void Nightfall() {
        // Only the time is set; closing the shop and the other night changes are left to the
        // cycle's own update in the next frame.
        cycle->timeOfDay = DayNightCycle::kDayEnd;
        Engine::RunFrames(1);
    }
    // Counts every start of the night track since the audio history was last cleared, so a test
    // that wants a clean count clears it first.
    static int NightTracks() {
        int n = 0;
        for (const auto& r : hearth::AudioSystem::History())
            if (r.clip == GameSounds::Get(GameSounds::Id::NightMusic).name) ++n;
        return n;
    }
    static int Coins() { return PlayerPrefs::GetInt("Coins", 0); }

    GameManager* game = nullptr;
    DayNightCycle* cycle = nullptr;
    DayReportManager* report = nullptr;
};

}  // namespace

TEST_F(Day, TheClockReadsItsHoursOverAOneMinuteDay) {
    Load();
    cycle->dayLengthInSeconds = 60.0f;
    // The day runs from 0 to 180 over twelve hours, 15 to the hour: 0 reads 07:00 AM, 90 reads
    // 01:00 PM and 180 reads 07:00 PM.
    cycle->timeOfDay = 0.0f;
    Engine::RunFrames(1);
    EXPECT_EQ(TextOf("DayClockTxt"), "07:00 AM");
    EXPECT_EQ(TextOf("WeekDayTxt"), "Monday");
    // Dawn: the sun sits just under the horizon (its light points a little up).
    EXPECT_GT(cycle->directionalLight->direction().y, 0.0f);
    // One frame has already passed, so it is taken off to land on half of the sixty seconds, which
    // is 90 on the clock.
    Engine::RunSeconds(30.0 - 1.0 / 60.0);
    EXPECT_EQ(TextOf("DayClockTxt"), "01:00 PM");
    // A y below -0.9 puts the light within about 26 degrees of straight down.
    EXPECT_LT(cycle->directionalLight->direction().y, -0.9f) << "one o'clock: the sun high overhead";
    EXPECT_TRUE(cycle->isDayTime);
    Engine::RunSeconds(30.0);
    EXPECT_EQ(TextOf("DayClockTxt"), "07:00 PM");
    EXPECT_FALSE(cycle->isDayTime);
}

// One long frame carries the clock past the end: it stops at 07:00 PM and the
// shop closes for the night.
TEST_F(Day, ALongFrameEndsTheDayExactlyAtSevenAndClosesTheShop) {
    PlayerPrefs::SetInt("Item0", 20);
    Load();
    game->ToogleShop();
    ASSERT_TRUE(game->isShopOpen);
    GameUIManager::Instance->ToggleSprite();  // the player stands at the sign
    ASSERT_TRUE(Shown("ToogleOfficeBtn"));
    cycle->dayLengthInSeconds = 1.0f;
    // With a one-second day, a third of a second is worth 60, so 150 would become 210 if the clock
    // did not stop at 180.
    cycle->timeOfDay = 150.0f;
    // The second argument is the frame length, so the whole third passes in a single frame.
    Engine::RunSeconds(1.0 / 3.0, 1.0 / 3.0);
    EXPECT_EQ(cycle->timeOfDay, 180.0f);
    EXPECT_FALSE(cycle->isDayTime);
    EXPECT_FALSE(game->isShopOpen);
    EXPECT_EQ(TextOf("DayClockTxt"), "07:00 PM");
    EXPECT_EQ(GameUIManager::Instance->OfficeStatus->text, GameManager::StatusLine(false));
    // With the sign's trigger off, walking up to the sign cannot bring the button back.
    EXPECT_FALSE(game->SignBoard->TriggerCol->enabled());
    EXPECT_FALSE(game->Cspawner->CanSpawnCustomer());
    EXPECT_FALSE(Shown("ToogleOfficeBtn")) << "no way to reopen the shop at night";
    // The clock stays frozen through the night.
    Engine::RunSeconds(2.0);
    EXPECT_EQ(cycle->timeOfDay, 180.0f);
}

TEST_F(Day, TheNightTrackStartsOncePerDayAtTwentyToSix) {
    Load();
    hearth::AudioSystem::ClearHistory();
    // The track is due at 160, which is 05:40 PM. A 600-second day moves 0.3 a second, so one
    // frame stays just short of 160 and the next second crosses it.
    cycle->timeOfDay = 159.9f;
    cycle->dayLengthInSeconds = 600.0f;
    Engine::RunFrames(1);
    EXPECT_EQ(NightTracks(), 0);
    Engine::RunSeconds(1.0);
    EXPECT_EQ(NightTracks(), 1);
    // Jumping to the end of the day passes the same threshold again, and the track must not start
    // a second time.
    Nightfall();
    Engine::RunSeconds(1.0);
    EXPECT_EQ(NightTracks(), 1);
    EXPECT_EQ(SoundsManager::Instance->GamePlayBgMusic->clip, SoundsManager::Instance->NightBg);
}

TEST_F(Day, TheEndDayButtonComesOnlyAtNightWithNobodyLeft) {
    Load();
    game->CheckEndDay();
    EXPECT_FALSE(Shown("StartNewDayBtn"));
    // The count is set by hand to stand for a customer still in the shop, which must hold the
    // button back even at night.
    game->Cspawner->totalCustomersCount = 1;
    Nightfall();
    EXPECT_FALSE(Shown("StartNewDayBtn"));
    game->Cspawner->totalCustomersCount = 0;
    // Lowering the count by hand triggers nothing, so the check is called here.
    game->CheckEndDay();
    EXPECT_TRUE(Shown("StartNewDayBtn"));
}

TEST_F(Day, TheTutorialNeverOffersTheEndDayButtonAndCountsNoQuests) {
    Load(false);
    ASSERT_TRUE(game->_isTut);
    EXPECT_EQ(QuestManager::Instance, nullptr);
    // Passes when the quest panel is hidden or when it is shown without entries.
    EXPECT_FALSE(Shown("QuestUIParent") && Obj("QuestUIParent")->transform()->children().size() > 0);
    Nightfall();
    game->CheckEndDay();
    EXPECT_FALSE(Shown("StartNewDayBtn"));
}

TEST_F(Day, ADayWithoutTakingsShowsNothingToDouble) {
    Load();
    Nightfall();
    Tap("StartNewDayBtn");
    EXPECT_TRUE(Shown("NewDayLoadPanel"));
    EXPECT_EQ(TextOf("TotalProfittxt"), "$0");
    EXPECT_FALSE(Shown("X2Btn"));
}

// Sunday ends: the report shows the day, its takings are doubled once, and
// the new day is Monday with the week day stored as 0.
TEST_F(Day, TheReportDoublesTakingsOnceAndTheNewDayIsMonday) {
    // The week day counts from 0 for Monday, so 6 is Sunday, while the total of days counts from 1
    // and gives the report its title.
    PlayerPrefs::SetInt("DayCounter", 6);
    PlayerPrefs::SetInt("TotalDays", 7);
    PlayerPrefs::SetInt("Coins", 1000);
    Load();
    EXPECT_EQ(TextOf("WeekDayTxt"), "Sunday");
    report->TotalPurchasedItems = 3;
    report->TotalExpencse = 90;
    report->TotalSoldItems = 4;
    // This adds to the report's takings and leaves the coins at 1000; the doubling later pays 250
    // more, which makes 1250.
    report->UpdateTotalProfit(250);
    Nightfall();
    Tap("StartNewDayBtn");
    EXPECT_FALSE(Shown("StartNewDayBtn"));
    EXPECT_EQ(TextOf("TotalPurchasedItemsTxt"), "3");
    EXPECT_EQ(TextOf("TotalSoldItemstxt"), "4");
    EXPECT_EQ(TextOf("TotalExpencseTxt"), "$90");
    EXPECT_EQ(TextOf("TotalProfittxt"), "$250");
    EXPECT_EQ(TextOf("DayTitleTxt"), "DAY 7 REPORT");
    EXPECT_TRUE(Shown("X2Btn"));

    // Two reward events for one break pay once.
    report->X2Profit();
    report->X2Profit();
    EXPECT_EQ(Coins(), 1250);
    EXPECT_EQ(TextOf("TotalProfittxt"), "$500");
    EXPECT_FALSE(Shown("X2Btn"));
    ASSERT_EQ(DayHistory::Days().size(), 1u);
    // The history keeps the 250 the day really took, not the doubled 500.
    EXPECT_EQ(DayHistory::Days().back().takings, 250);
    EXPECT_EQ(DayHistory::Days().back().expenses, 90);

    Tap("NewDayBtn");
    std::string why;
    EXPECT_FALSE(hearth::ui::Click("NewDayBtn", &why)) << "a second tap must not start another day";
    // About a second after the tap the new day is already stored and the report cleared, while the
    // panel still covers the screen.
    Engine::RunSeconds(1.05);
    EXPECT_EQ(PlayerPrefs::GetInt("DayCounter", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDays", -1), 8);
    EXPECT_EQ(TextOf("WeekDayTxt"), "Monday");
    EXPECT_TRUE(cycle->isDayTime);
    EXPECT_EQ(report->TotalProfit, 0);
    EXPECT_EQ(report->TotalPurchasedItems, 0);
    EXPECT_TRUE(Shown("NewDayLoadPanel"));
    Engine::RunSeconds(5.0);
    EXPECT_FALSE(Shown("NewDayLoadPanel"));
    EXPECT_FALSE(Shown("StartNewDayBtn"));
    // The morning starts with the shop closed, but the sign's trigger is on again so the player
    // can open it.
    EXPECT_FALSE(game->isShopOpen);
    EXPECT_TRUE(game->SignBoard->TriggerCol->enabled());
    EXPECT_EQ(SoundsManager::Instance->GamePlayBgMusic->clip, SoundsManager::Instance->DayBg);
    // Checked again after the panel has gone, as its closing must not count another day.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDays", -1), 8);
    EXPECT_EQ(Coins(), 1250);
}

// Pressing New day withdraws the offer: a reward that arrives later pays nothing.
TEST_F(Day, NewDayWithdrawsTheDoublingOffer) {
    PlayerPrefs::SetInt("Coins", 1000);
    Load();
    report->UpdateTotalProfit(120);
    Nightfall();
    Tap("StartNewDayBtn");
    ASSERT_TRUE(Shown("X2Btn"));
    Tap("NewDayBtn");
    EXPECT_FALSE(Shown("X2Btn"));
    // The reward is tried twice, right after the tap and again once the new day has begun, because
    // the offer must stay withdrawn in both states.
    report->X2Profit();
    Engine::RunSeconds(2.0);
    report->X2Profit();
    EXPECT_EQ(Coins(), 1000);
}

TEST_F(Day, AStoredWeekDayPastSundayIsRepaired) {
    // Valid week days are 0 to 6. A 9 is reset to 0 and not wrapped round, which would have given
    // 2, a Wednesday.
    PlayerPrefs::SetInt("DayCounter", 9);
    Load();
    EXPECT_EQ(TextOf("WeekDayTxt"), "Monday");
    EXPECT_EQ(PlayerPrefs::GetInt("DayCounter", -1), 0);
}

TEST_F(Day, ANewGameClearsTheWeeksHistory) {
    // A day left over from an earlier game; loading with the tutorial unplayed has to drop it.
    DayHistory::Record({3, 2, 300, 60});
    Load(false);
    EXPECT_TRUE(DayHistory::Days().empty());
}

// The doubling button asks the rewarded-ad controller, with the doubling as
// its only reward; the reward event (sent here by hand) pays once however
// often it comes.
TEST_F(Day, TheDoublingButtonHandsItsRewardToTheAdController) {
    hearth::Reachability::Force(false);  // the facade stays offline: no real break is shown
    // Built before the shop loads so that the report finds the controller, and in the persistent
    // scene so that it survives the load.
    AdsManager::Build(hearth::SceneManager::PersistentScene());
    ASSERT_NE(RewardedAdController::_instance, nullptr);
    PlayerPrefs::SetInt("Coins", 1000);
    Load();
    ASSERT_EQ(report->RAC, RewardedAdController::_instance);
    report->UpdateTotalProfit(250);
    Nightfall();
    Tap("StartNewDayBtn");
    Tap("X2Btn");
    // Exactly one listener means that the tap added the doubling once and nothing else waits for
    // the reward.
    EXPECT_EQ(report->RAC->OnReward.RuntimeListenerCount(), 1u);
    report->RAC->OnReward.Invoke();
    report->RAC->OnReward.Invoke();
    EXPECT_EQ(Coins(), 1250);
    EXPECT_EQ(TextOf("TotalProfittxt"), "$500");
    EXPECT_FALSE(Shown("X2Btn"));
}

// Every night offers its own new day, once: the second night's button works
// too, a second call in one night does nothing, and each day starts with the
// player back at the door.
TEST_F(Day, EachNightStartsItsOwnNewDay) {
    Load();
    const glm::vec3 spawn = game->PlayerSpawnPoint->localPosition;
    for (int night = 1; night <= 2; ++night) {
        SCOPED_TRACE("night " + std::to_string(night));
        Nightfall();
        Tap("StartNewDayBtn");
        // Moves the player about 3.6 units off the spawn point, so that the return to the door can
        // be seen.
        game->crntPlayer->transform()->SetPosition(spawn + glm::vec3(2.0f, 0.0f, -3.0f));
        Tap("NewDayBtn");
        // The tap has already started the new day; this extra call in the same night must not add
        // another to the total.
        cycle->StartNewDay();
        // Long enough for the panel to close, so the next night begins from ordinary play.
        Engine::RunSeconds(6.1);
        EXPECT_TRUE(cycle->isDayTime);
        EXPECT_LT(glm::distance(game->crntPlayer->transform()->position(), spawn), 0.01f);
        EXPECT_FALSE(Shown("NewDayLoadPanel"));
        // The total starts at 1, so it reads 2 after the first night and 3 after the second.
        EXPECT_EQ(PlayerPrefs::GetInt("TotalDays", -1), 1 + night);
    }
    EXPECT_EQ(TextOf("WeekDayTxt"), "Wednesday");
}

// Tab on the day report reaches exactly its buttons on show: the doubling
// offer only after a day with takings.
TEST_F(Day, TabReachesTheDayReportsButtonsOnShow) {
    struct Case {
        int takings;
        std::set<std::string> reached;
    };
    const Case cases[] = {{0, {"NewDayBtn"}}, {250, {"NewDayBtn", "X2Btn"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takings);
        Load();
        if (c.takings) report->UpdateTotalProfit(c.takings);
        Nightfall();
        Tap("StartNewDayBtn");
        // A set, so the test fixes which buttons are reached but not their order.
        std::set<std::string> reached;
        hearth::ui::Focus::Clear();
        // Focus goes round in a circle, so the walk ends at the first name met twice or when
        // nothing has focus; the limit of 20 only keeps a faulty walk from running on.
        for (int i = 0; i < 20; ++i) {
            hearth::ui::Focus::Next();
            hearth::ui::Selectable* at = hearth::ui::Focus::Current();
            if (!at || !reached.insert(at->sceneObject()->name).second) break;
        }
        hearth::ui::Focus::Clear();
        EXPECT_EQ(reached, c.reached);
        // Each case loads its own shop, so the engine is cleared before the next one.
        hearth::Engine::Reset();
    }
}
