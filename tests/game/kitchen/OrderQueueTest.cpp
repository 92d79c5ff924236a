/*
 * Runs the order queue through game time, from adding an order to the log line that reports it
 * ready. CoStarted tells whether a countdown is running, while isDelivering also stays true
 * between countdowns as long as orders wait. An order added to an idle queue starts cooking at
 * once; after a normal finish the next one waits for StartDirectDelivery. The tests check just
 * before a countdown is due and then use RunUntil with a small margin, so they do not hang on an
 * exact frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "tests/game/kitchen/KitchenFixture.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Log;
using hearth::PlayerPrefs;

namespace {

class Queue : public Kitchen {
protected:
    // A running total for the whole test, since the fixture clears the log only in SetUp. Later
    // orders in one test are therefore awaited as 2, then 3.
    int Ready() const { return Log::Count("Order is ready "); }
    std::string Clock() const { return queue->RemainingTime->text; }
    bool PanelShown() const { return queue->DeliveryPanel->activeSelf(); }
};

}  // namespace

TEST(QueueClock, ShowsWholeMinutesAndTwoDigitSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 59.9 gives "0:59", and 125.5 is two minutes with 5.5
    // seconds over, which gives "2:05".
    for (Case c : {Case{60.0f, "1:00"}, Case{59.9f, "0:59"}, Case{5.0f, "0:05"}, Case{0.05f, "0:00"},
                   Case{125.5f, "2:05"}, Case{20.0f, "0:20"}})
        EXPECT_EQ(OrderQueueManager::FormatRemaining(c.seconds), c.text) << c.seconds;
}

TEST_F(Queue, ASingleOrderCountsDownAMinuteThenGoesToTheCheckoutAndEveryMachineStops) {
    Begin();
    machines[2]->PlayAnim();
    std::vector<int> paid = {2, 0};
    queue->AddDelivery(paid, true);
    // Changes the caller's list after the call, which must not reach the queued order.
    paid.push_back(7);
    ASSERT_EQ(queue->AllOrderedDta.allData.size(), 1u);
    EXPECT_EQ(queue->AllOrderedDta.allData[0].intProdTypes, (std::vector<int>{2, 0}))
        << "the queue keeps a copy";
    EXPECT_TRUE(queue->AllOrderedDta.allData[0].DineIn);
    EXPECT_TRUE(queue->isDelivering);
    EXPECT_TRUE(queue->CoStarted);
    // No frame has run yet, so AddDelivery itself must set the clock.
    EXPECT_EQ(Clock(), "1:00");
    EXPECT_FALSE(PanelShown()) << "starting a countdown does not show the panel by itself";

    // About 59.85 seconds remain, which is cut to "0:59".
    Engine::RunSeconds(0.15);
    EXPECT_EQ(Clock(), "0:59");
    // Brings the total to 59.85 seconds. The clock already reads "0:00" with a fraction of a
    // second left, but the order must not be ready yet.
    Engine::RunSeconds(59.7);
    EXPECT_EQ(Ready(), 0);
    EXPECT_EQ(Clock(), "0:00");
    ASSERT_TRUE(RunUntil([&] { return Ready() == 1; }, 0.5));
    EXPECT_TRUE(queue->AllOrderedDta.allData.empty());
    EXPECT_FALSE(queue->isDelivering);
    EXPECT_FALSE(queue->CoStarted);
    EXPECT_FALSE(PanelShown());
    // Only machine 2 was started, yet each of the six must receive exactly one "Reset".
    for (EquipmentAnimManager* m : machines) {
        EXPECT_EQ(Fired(m->animator, "Reset"), 1);
        EXPECT_FALSE(m->Lights.front()->activeSelf());
    }

    EXPECT_TRUE(queue->DeliveryNotifier->activeSelf());
    // RunUntil stopped as soon as the order was ready, so the notifier's stay is bracketed from
    // there: still up after 2.7 seconds, gone after 2.9.
    Engine::RunSeconds(2.7);
    EXPECT_TRUE(queue->DeliveryNotifier->activeSelf());
    Engine::RunSeconds(0.2);
    EXPECT_FALSE(queue->DeliveryNotifier->activeSelf());
}

TEST_F(Queue, InTheTutorialAnOrderCooksForTwentySeconds) {
    Begin();
    // Set before the order is added, because the length of the countdown is fixed when it starts.
    game->_isTut = true;
    queue->AddDelivery({1}, false);
    EXPECT_EQ(Clock(), "0:20");
    Engine::RunSeconds(19.8);
    EXPECT_EQ(Ready(), 0);
    EXPECT_TRUE(RunUntil([&] { return Ready() == 1; }, 0.5));
}

TEST_F(Queue, TheNextOrderStartsOnlyWhenTheChefHasHandedTheLastOneOver) {
    Begin();
    queue->StartDirectDelivery();
    EXPECT_FALSE(queue->isDelivering) << "nothing queued: nothing to resume";
    queue->AddDelivery({0}, false);
    Engine::RunSeconds(1);
    // Arrives while the first order cooks, so it only joins the list and leaves the running
    // countdown alone.
    queue->AddDelivery({1}, true);
    EXPECT_EQ(queue->AllOrderedDta.allData.size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return Ready() == 1; }, 61));
    EXPECT_EQ(queue->AllOrderedDta.allData.size(), 1u);
    EXPECT_TRUE(queue->isDelivering) << "busy while orders wait";
    EXPECT_FALSE(queue->CoStarted);

    Engine::RunSeconds(10);
    EXPECT_FALSE(queue->CoStarted) << "the first countdown's end does not start the second";
    queue->StartDirectDelivery();
    EXPECT_TRUE(queue->CoStarted);
    EXPECT_EQ(Clock(), "1:00");
    EXPECT_TRUE(PanelShown()) << "resumed away from the counter";

    // At the counter the panel stays hidden when the next order starts.
    ASSERT_TRUE(RunUntil([&] { return Ready() == 2; }, 61));
    // The queue is empty here, so the first of these starts by itself and the second waits, which
    // sets up another handover.
    queue->AddDelivery({0}, false);
    queue->AddDelivery({0}, false);
    ASSERT_TRUE(RunUntil([&] { return Ready() == 3; }, 61));
    // Has to be set before the resume, as that is when it is decided whether the panel appears.
    orders->isAtCheckOutCounter = true;
    queue->StartDirectDelivery();
    EXPECT_TRUE(queue->CoStarted);
    EXPECT_FALSE(PanelShown());
}

TEST_F(Queue, TheCoinSpeedUpWorksOncePerOrderAndOnlyWithEnoughCoins) {
    PlayerPrefs::SetInt("Coins", 100);
    Begin();
    queue->SpeedUpWithCoin();
    EXPECT_EQ(coins->GetCoins(), 100) << "nothing cooks: nothing to charge for";
    EXPECT_EQ(ui->WarningTxt->text, "");

    queue->AddDelivery({0}, false);
    // Far short of a minute, so the quick finish below can only come from the speed-up.
    Engine::RunSeconds(5);
    queue->SpeedUpWithCoin();
    EXPECT_EQ(coins->GetCoins(), 0) << "exactly the price is enough";
    EXPECT_TRUE(queue->AlreadyBuyed);
    ASSERT_TRUE(RunUntil([&] { return Ready() == 1; }, 0.25));
    EXPECT_EQ(Clock(), "0:00");

    // Once per order, even with coins to spare.
    PlayerPrefs::SetInt("Coins", 500);
    queue->AddDelivery({0}, false);
    // AddDelivery has already started this countdown. The extra call must not serve the order
    // twice, which the exact count of 2 further down confirms.
    queue->StartDirectDelivery();
    Engine::RunSeconds(1);
    queue->SpeedUpWithCoin();
    // The price is 100, so 500 becomes 400.
    EXPECT_EQ(coins->GetCoins(), 400);
    // The second press is refused with the same text as a shortage of coins, and nothing is
    // charged.
    queue->SpeedUpWithCoin();
    EXPECT_EQ(ui->WarningTxt->text, "Sorry!!! not enough coins");
    EXPECT_EQ(coins->GetCoins(), 400);

    // A new order may be sped up again; short of the price it is refused.
    ASSERT_TRUE(RunUntil([&] { return Ready() == 2; }, 0.25));
    queue->AddDelivery({0}, false);
    queue->StartDirectDelivery();
    EXPECT_FALSE(queue->AlreadyBuyed);
    // One coin below the price.
    PlayerPrefs::SetInt("Coins", 99);
    // Empties the old warning, so the text checked next can only come from this press.
    ui->WarningTxt->text.clear();
    queue->SpeedUpWithCoin();
    EXPECT_EQ(ui->WarningTxt->text, "Sorry!!! not enough coins");
    EXPECT_EQ(coins->GetCoins(), 99);
    Engine::RunSeconds(1);
    EXPECT_EQ(Ready(), 2) << "the countdown goes on";
}

TEST_F(Queue, TheAdSpeedUpWithoutAnAdControllerOnlyLogsAndASkipEndsTheCountdown) {
    Begin();
    queue->AddDelivery({0}, false);
    Engine::RunSeconds(2);
    // No frame runs between this reading and the comparison, so any difference would come from the
    // call itself.
    const float left = queue->wait_Time;
    queue->_SpeedDeliveryReward();
    EXPECT_TRUE(Log::Contains("no rewarded-ad controller"));
    EXPECT_FLOAT_EQ(queue->wait_Time, left);
    queue->SkipDeliveryTime();
    EXPECT_TRUE(RunUntil([&] { return Ready() == 1; }, 0.25));
}

TEST_F(Queue, ThePanelFollowsTheQueueAndPlaysItsAnimationWhenShown) {
    Begin();
    // Both ways of showing the panel must refuse while the queue is empty.
    queue->CheckAndActivatePanel(true);
    queue->ToggleDeliveryPanel(true);
    EXPECT_FALSE(PanelShown()) << "no order queued";

    queue->AddDelivery({0}, false);
    queue->CheckAndActivatePanel(true);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(queue->PanelAnim->isPlaying());
    // Read before any frame runs, so the animation has not yet moved the panel from the fixture's
    // start at x = 5.
    EXPECT_FLOAT_EQ(queue->DeliveryPanel->transform()->localPosition.x, 5.0f) << "from its start";
    queue->CheckAndActivatePanel(false);
    EXPECT_FALSE(PanelShown());
    queue->ToggleDeliveryPanel(true);
    EXPECT_TRUE(PanelShown());
    queue->ToggleDeliveryPanel(false);
    EXPECT_FALSE(PanelShown());
}

TEST_F(Queue, EmptyingTheQueueWhileAnOrderCooksDropsItAndTheKitchenCarriesOn) {
    Begin();
    queue->AddDelivery({0}, false);
    Engine::RunSeconds(3);
    // Empties the list but does not stop the countdown, which still belongs to the dropped order.
    queue->ResetJsonDeliveryDat();
    EXPECT_TRUE(queue->AllOrderedDta.allData.empty());
    queue->AddDelivery({1}, true);  // paid after the reset: waits behind the running countdown
    // Ends the dropped order's countdown early; the short run after it leaves time for the next
    // order to start without StartDirectDelivery.
    queue->SkipDeliveryTime();
    Engine::RunSeconds(0.3);
    EXPECT_EQ(Ready(), 0) << "the dropped order is not served";
    EXPECT_TRUE(Log::Contains("cleared from the queue"));
    ASSERT_TRUE(queue->CoStarted) << "the order paid since is cooked next";
    ASSERT_EQ(queue->AllOrderedDta.allData.size(), 1u);
    // The product number tells the two orders apart: 1 is the one added after the reset.
    EXPECT_EQ(queue->AllOrderedDta.allData[0].intProdTypes, std::vector<int>{1});
    queue->SkipDeliveryTime();
    ASSERT_TRUE(RunUntil([&] { return Ready() == 1; }, 0.25));
    EXPECT_FALSE(queue->isDelivering);

    // Emptied while idle: nothing happens and new orders still cook.
    queue->ResetJsonDeliveryDat();
    queue->AddDelivery({0}, false);
    EXPECT_TRUE(queue->CoStarted);
}
