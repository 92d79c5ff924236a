/*
 * Drives a quest manager through a small hand-built scene and checks both what it saves and what
 * its widget shows. A test writes any saved state it needs, calls Begin with a quest list, reports
 * events, then reads coins, counters and day index from PlayerPrefs and the texts from the live
 * widget. Saved values change as soon as an event is reported, while the switch to the next quest
 * needs simulated time, so tests run the engine about five seconds before looking at the next
 * quest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/days/QuestManager.hpp"
#include "game/days/questUiUpdater.hpp"
#include "game/economy/CurrencyManager.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Log;
using hearth::PlayerPrefs;
using hearth::SceneObject;
using Kind = Quest::questType;

namespace {

// The description carries the number of the kind, so a test can tell from the text which quest is
// shown: PerformCheckOuts gives "task 3", Saleproducts gives "task 1".
Quest Q(Kind kind, int amount, int reward = 500) {
    return {"task " + std::to_string(static_cast<int>(kind)), amount, kind, reward};
}

// A quest manager with a widget template, its parent, a coin effect and the coin store.
class Quests : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        // With the first-run marker already present the coin store does not seed, so the tests
        // start from exactly 100 coins.
        PlayerPrefs::SetInt("firstTimeUpdate", 1);
        PlayerPrefs::SetInt("Coins", 100);
        Log::ClearCapture();
        scene = &hearth::SceneManager::CreateEmptyScene("Quests");
        scene->CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();
        parent = scene->CreateObject("QuestUIParent");
        SceneObject* holder = scene->CreateObject("Templates");
        SceneObject* widget = scene->CreateObject("QuestWidget", holder->transform());
        auto* ui = widget->AddComponent<questUiUpdater>();
        ui->QuestDescription =
            scene->CreateObject("QuestDescription", widget->transform())->AddComponent<hearth::ui::Text>();
        ui->numofcars =
            scene->CreateObject("QuestProgress", widget->transform())->AddComponent<hearth::ui::Text>();
        ui->TickCompleted = scene->CreateObject("TickCompleted", widget->transform());
        ui->TickCompleted->SetActive(false);
        // Switching off the holder keeps the template inactive in the hierarchy while the widget's
        // own active flag stays set.
        holder->SetActive(false);
        particles = scene->CreateObject("CoinsParticls");
        particles->SetActive(false);

        SceneObject* host = scene->CreateObject("QuestManager");
        // Switched off before the component is added, so the manager does not start until Begin
        // has filled its quest list and the references below are in place.
        host->SetActive(false);
        quests = host->AddComponent<QuestManager>();
        quests->questUiTemplate = widget;
        quests->questUIParent = parent->transform();
        quests->CoinsParticls = particles;
    }
    // The reset comes first because it destroys the scene, and the manager has to clear its static
    // Instance on the way out. Some tests call this and SetUp by hand to get a second fresh game.
    void TearDown() override {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(QuestManager::Instance, nullptr);
    }
    // The list must be set before activation, since the manager picks its quest when it starts.
    // The two frames let it start and put up the widget. Saved values a test wants to be found,
    // such as DayIndex, have to be written before this call.
    void Begin(std::vector<Quest> list) {
        quests->questData.Days = std::move(list);
        quests->sceneObject()->SetActive(true);
        Engine::RunFrames(2);
    }
    // Skips children already marked as destroyed, because a replaced widget can still be listed
    // under the parent. Returns null when no quest widget is up, which the empty-list test relies
    // on.
    questUiUpdater* Widget() const {
        auto kids = parent->transform()->children();
        for (auto* k : kids)
            if (!k->sceneObject()->isDestroyed()) return k->sceneObject()->GetComponent<questUiUpdater>();
        return nullptr;
    }
    // The placeholder text turns a missing widget into a readable mismatch instead of a null
    // access.
    std::string Figure() const { return Widget() ? Widget()->numofcars->text : "<no widget>"; }
    std::string Task() const { return Widget() ? Widget()->QuestDescription->text : "<no widget>"; }
    // One call stands for one unit, so an order of three units is three calls in a row within the
    // same frame.
    void Report(Kind kind, int times = 1) {
        for (int i = 0; i < times; ++i) quests->CheckQuestLimit(kind);
    }
    static int Coins() { return PlayerPrefs::GetInt("Coins", 0); }
    // Ownership is read from the keys Equipment0 to Equipment5; all six must be 1 for the machines
    // to count as complete.
    static void OwnAllMachines() {
        for (int i = 0; i < 6; ++i) PlayerPrefs::SetInt("Equipment" + std::to_string(i), 1);
    }

    // The scene owns these objects. The pointers dangle after Engine::Reset until SetUp assigns
    // them again.
    hearth::Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    SceneObject* particles = nullptr;
    QuestManager* quests = nullptr;
};

}  // namespace

TEST_F(Quests, ANewGameStartsAtTheFirstQuestWithNothingCounted) {
    Begin({Q(Kind::PerformCheckOuts, 3), Q(Kind::Saleproducts, 5)});
    EXPECT_EQ(quests->currentDayIndex, 0);
    EXPECT_EQ(Task(), "task 3");
    EXPECT_EQ(Figure(), "(0/3)");
    EXPECT_FALSE(Widget()->TickCompleted->activeSelf());
    EXPECT_EQ(Widget()->sceneObject()->name, "QuestWidget");
}

// Each kind of quest counts only its own events, into its own key.
TEST_F(Quests, OnlyEventsOfTheCurrentKindAreCounted) {
    // Indexed by the numeric value of the kind, so the order here must follow the enum:
    // Saleproducts is 1 and finds TotalSoldproducts.
    const char* keys[] = {"TotalunlockedEquips", "TotalSoldproducts", "TotalPurchasedproducts",
                          "TotalPerformedCheckOuts"};
    for (int current = 0; current < 4; ++current) {
        SCOPED_TRACE("current kind " + std::to_string(current));
        // The fixture has already run SetUp once, so each round first takes that game down and
        // then builds its own.
        TearDown();
        SetUp();
        // A target of 10 stays out of reach of the two matching events, so no completion resets
        // the counter before it is read.
        Begin({Q(static_cast<Kind>(current), 10)});
        for (int k = 0; k < 4; ++k) Report(static_cast<Kind>(k), 2);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(PlayerPrefs::GetInt(keys[k], 0), k == current ? 2 : 0) << keys[k];
        EXPECT_EQ(Figure(), "(2/10)");
    }
}

TEST_F(Quests, SalesCompleteOnlyAtTheTargetOtherKindsAtOrAbove) {
    // The count goes from 7 to 8 and so never equals 5, which leaves the sales quest open. The
    // second half starts a checkout quest from the same 7, and there 8 is accepted because it is
    // at least 5.
    PlayerPrefs::SetInt("TotalSoldproducts", 7);
    Begin({Q(Kind::Saleproducts, 5), Q(Kind::PerformCheckOuts, 5)});
    Report(Kind::Saleproducts);
    EXPECT_FALSE(quests->completionPending());
    EXPECT_EQ(PlayerPrefs::GetInt("TotalSoldproducts", 0), 8);

    TearDown();
    SetUp();
    PlayerPrefs::SetInt("TotalPerformedCheckOuts", 7);
    Begin({Q(Kind::PerformCheckOuts, 5)});
    Report(Kind::PerformCheckOuts);
    EXPECT_TRUE(quests->completionPending());
}

// Completion pays and moves on in one save; the HUD plays the coins at 2 s,
// hides them at 5 s and shows the next quest at 5 s.
TEST_F(Quests, CompletionSavesAtOnceAndTheHudFollowsItsTimes) {
    Begin({Q(Kind::PerformCheckOuts, 3, 250), Q(Kind::Saleproducts, 4)});
    Report(Kind::PerformCheckOuts, 2);
    EXPECT_EQ(Figure(), "(2/3)");
    Report(Kind::PerformCheckOuts);
    EXPECT_EQ(Figure(), "(3/3)");
    EXPECT_EQ(Widget()->numofcars->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(Widget()->TickCompleted->activeSelf());
    // 100 coins plus the reward of 250. No frame has run since the last report, so payment, day
    // index and counter reset all happen inside that call.
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(PlayerPrefs::GetInt("DayIndex", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPerformedCheckOuts", -1), 0);

    // Events while the finished quest is still shown pay nothing more.
    Report(Kind::PerformCheckOuts, 3);
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPerformedCheckOuts", -1), 0);

    // The waits add up to 1.9, 2.1, 4.9 and 5.1 seconds, one check just before and one just after
    // each of the two moments.
    Engine::RunSeconds(1.9);
    EXPECT_FALSE(particles->activeSelf());
    Engine::RunSeconds(0.2);
    EXPECT_TRUE(particles->activeSelf());
    Engine::RunSeconds(2.8);
    EXPECT_EQ(Task(), "task 3");
    Engine::RunSeconds(0.2);
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_EQ(Task(), "task 1");
    EXPECT_EQ(Figure(), "(0/4)");
    EXPECT_FALSE(quests->completionPending());
}

// A three-unit order on a sales quest at 2/3 completes it once.
TEST_F(Quests, SeveralEventsAtOnceCompleteAQuestOnce) {
    Begin({Q(Kind::Saleproducts, 3, 100), Q(Kind::Saleproducts, 9)});
    Report(Kind::Saleproducts, 2);
    // The first of these three events reaches 3 and pays 100, giving 200 coins. The other two
    // arrive while completion is pending and are lost; as the next quest also counts sales, a leak
    // would show as (2/9) instead of (0/9).
    Report(Kind::Saleproducts, 3);
    EXPECT_EQ(Coins(), 200);
    Engine::RunSeconds(5.1);
    EXPECT_EQ(Figure(), "(0/9)");
}

TEST_F(Quests, TheLastQuestLeadsBackToTheFirst) {
    // Index 1 is the last of two quests, so finishing it wraps the saved index to 0.
    PlayerPrefs::SetInt("DayIndex", 1);
    Begin({Q(Kind::PerformCheckOuts, 2), Q(Kind::PurchaseNewProducts, 1)});
    Report(Kind::PurchaseNewProducts);
    EXPECT_TRUE(Log::Contains("All quests are completed! Starting from day 1."));
    EXPECT_EQ(PlayerPrefs::GetInt("DayIndex", -1), 0);
    Engine::RunSeconds(5.1);
    EXPECT_EQ(Task(), "task 3");
}

TEST_F(Quests, AStoredIndexPastTheListStartsAgainFromTheFirst) {
    PlayerPrefs::SetInt("DayIndex", 9);
    Begin({Q(Kind::PerformCheckOuts, 2), Q(Kind::Saleproducts, 4)});
    EXPECT_EQ(quests->currentDayIndex, 0);
    // The corrected index is also written back, so the stale 9 does not survive in the save.
    EXPECT_EQ(PlayerPrefs::GetInt("DayIndex", -1), 0);
    EXPECT_EQ(Task(), "task 3");
}

TEST_F(Quests, EquipmentQuestsAreSkippedOnceEveryMachineIsOwned) {
    OwnAllMachines();
    // The two equipment quests sit at indexes 1 and 2. They are passed over when the first quest
    // ends, so the index moves from 0 to 3 and the skip message is logged twice.
    Begin({Q(Kind::PerformCheckOuts, 2), Q(Kind::NewEquipment, 1), Q(Kind::NewEquipment, 2),
           Q(Kind::Saleproducts, 4)});
    EXPECT_EQ(Task(), "task 3");
    Report(Kind::PerformCheckOuts, 2);
    Engine::RunSeconds(5.1);
    EXPECT_EQ(quests->currentDayIndex, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("DayIndex", -1), 3);
    EXPECT_EQ(Task(), "task 1");
    EXPECT_EQ(Log::Count("Max shelves already purchased. Skipping quest."), 2);
}

TEST_F(Quests, AListOfOnlyOwnedEquipmentStopsAndSaysAllIsDone) {
    OwnAllMachines();
    Begin({Q(Kind::NewEquipment, 1), Q(Kind::NewEquipment, 2)});
    // With nothing left to offer, the search has to end after going round the list, or it would
    // loop forever. The widget stays up with the closing text, and a later event finds no quest to
    // pay for.
    EXPECT_FALSE(quests->hasQuest());
    EXPECT_EQ(Task(), quests->allDoneText);
    EXPECT_TRUE(Widget()->TickCompleted->activeSelf());
    Report(Kind::NewEquipment);
    EXPECT_EQ(Coins(), 100);
}

TEST_F(Quests, AnEmptyListShowsNothingAndIgnoresEvents) {
    Begin({});
    EXPECT_TRUE(Log::Contains("Invalid day index"));
    EXPECT_EQ(Widget(), nullptr);
    Report(Kind::PerformCheckOuts, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPerformedCheckOuts", 0), 0);
}

// The sixth licence ends an equipment quest even below its target: no
// further licence could ever be counted.
TEST_F(Quests, TheLastMachineCompletesAnEquipmentQuest) {
    Begin({Q(Kind::NewEquipment, 3, 300), Q(Kind::PerformCheckOuts, 2)});
    // Must follow Begin: with all machines owned beforehand the quest would be skipped, not
    // completed. The single event would make only 1 of 3, yet the reward is paid, 100 plus 300.
    OwnAllMachines();
    Report(Kind::NewEquipment);
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(PlayerPrefs::GetInt("DayIndex", -1), 1);
}

TEST_F(Quests, AnInactiveManagerCountsNothing) {
    Begin({Q(Kind::PerformCheckOuts, 3)});
    quests->sceneObject()->SetActive(false);
    // The call reaches the component directly even though its object is off, so the manager itself
    // has to refuse it.
    Report(Kind::PerformCheckOuts);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPerformedCheckOuts", 0), 0);
}
