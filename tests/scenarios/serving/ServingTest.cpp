/*
 * Plays the shop headless from order to hand-over, and checks what the player sees along with the
 * state behind it. A typical test opens the shop with chosen prefs, steps up to the counter, waits
 * for an order, takes the card and types the total; the paid order then enters the kitchen queue,
 * cooks on a countdown and is carried by the chef to the head of the waiting customers. The
 * fixture's helpers cover these stages and have to be called in that order, since they share the
 * pointers OpenShop fills. Many waits are bracketed by a check just before and just after the
 * expected moment, so the timing is tested too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/checkout/InputPriceManager.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/customers/SittingManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/kitchen/ChefManager.hpp"
#include "game/kitchen/EquipmentAnimManager.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/SoundsManager.hpp"
#include "support/RealShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;
using hearth::SceneObject;
using Kind = Alpha_ObjectPooler::ObjTypes;

namespace {

using Prefs = std::vector<std::pair<std::string, int>>;

// The real shop, headless, served through its buttons: the HUD's serve
// button, the checkout's buttons, the terminal's keys and the kitchen panel.
class Serving : public RealShop {
protected:
    Serving() : RealShop(5) {}
    // The base class takes the scene down first; after that both singletons must have cleared
    // their Instance, or the next test could pick up a pointer to a destroyed object.
    void TearDown() override {
        RealShop::TearDown();
        EXPECT_EQ(OrderQueueManager::Instance, nullptr);
        EXPECT_EQ(OrderManager::Instance, nullptr);
    }

    // A continued game with these prefs; the shop opened, a customer a second.
    // In a new game the tutorial runs, and the prefs are set after its wipe.
    void OpenShop(const Prefs& prefs, bool tutorial = false) {
        // Zero makes the shop start as a new game with its tutorial, one makes it start as a
        // continued game. The prefs have to be written before the scene loads, because the shop's
        // objects read them while starting up.
        PlayerPrefs::SetInt("TutorialPlayed", tutorial ? 0 : 1);
        PlayerPrefs::SetInt("firstTimeUpdate", 1);
        PlayerPrefs::SetInt("Coins", 500);
        for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
        // A failed ASSERT leaves this helper but not the test that called it, so the lines after
        // OpenShop still run. The same holds for the other helpers that assert.
        ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
        Engine::RunFrames(3);
        if (tutorial)
            for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
        game = GameManager::Instance;
        om = OrderManager::Instance;
        queue = OrderQueueManager::Instance;
        // The singletons are set by the loaded scene, so they are checked before being followed to
        // the spawner and the chef.
        ASSERT_TRUE(game && om && queue);
        spawner = om->CustSpawner;
        chef = om->chefManager;
        ASSERT_TRUE(spawner && chef);
        ASSERT_EQ(queue->chefManager, chef);
        // With equal bounds the random spawn delay becomes a constant second, which lets tests
        // reason about how many customers there are after a given time.
        spawner->minSpawnTime = spawner->maxSpawnTime = 1.0f;
        Engine::RunSeconds(0.6);
        // This toggles rather than opens, so it relies on the shop being closed after loading; the
        // assertion below confirms the result.
        game->ToogleShop();
        ASSERT_TRUE(game->isShopOpen);
    }

    // Taps one key per decimal digit, from the left: 24 becomes Key2 and then Key4. The amount
    // must not be negative, as the minus sign would be looked up as a key as well.
    static void Type(int amount) {
        for (char digit : std::to_string(amount)) Tap(std::string("Key") + digit);
    }
    // Counts over the animator's whole recorded history, so a test that cares about new triggers
    // takes a count beforehand and compares.
    static int Fired(const hearth::Animator* a, const std::string& trigger) {
        const auto& f = a->firedTriggers();
        return int(std::count(f.begin(), f.end(), trigger));
    }
    int Coins() const { return CurrencyManager::instance->GetCoins(); }
    // Gives null for an empty queue, so a comparison with the expected customer fails cleanly
    // instead of reading a missing element.
    SceneObject* SecondHead() const {
        return spawner->secondQueueCustomers.empty() ? nullptr : spawner->secondQueueCustomers.front();
    }

    // The player steps into the counter's trigger and taps the HUD's serve button.
    void ServeAtCounter() {
        // The target is the centre of the trigger's world shape, so the helper keeps working if
        // the counter is moved. The height is set to 0 to keep the player on the floor.
        auto* trigger = Obj("CashCounter")->GetComponent<hearth::Collider>();
        glm::vec3 at = trigger->worldShape().center;
        // The player is first sent away and given some frames there. Without that, a player
        // already standing in the trigger would not enter it again, and a second call in the same
        // test might not bring the serve button back.
        game->crntPlayer->transform()->SetPosition(game->PlayerSpawnPoint->position());
        Engine::RunFrames(4);
        game->crntPlayer->transform()->SetPosition({at.x, 0.0f, at.z});
        Engine::RunFrames(4);
        Tap("StartChatCusBtn");
    }
    // The next customer states an order and the check-out button shows.
    void AwaitOrder() {
        // Both conditions are needed: the order can be updated before its button is offered, as
        // the test on waiting for the whole order shows.
        ASSERT_TRUE(RunUntil([&] { return om->OrderUpdated && Shown("CheckOutBtn"); }));
    }
    // Check-out, then the card: the keypad shows a second after it is taken.
    void TakeTheCard() {
        // The two waits allow 1.2 seconds for steps that take about one, so a delay that grew
        // noticeably would fail here.
        Tap("CheckOutBtn");
        ASSERT_TRUE(RunUntil([&] { return Shown("TakeCCBtn"); }, 1.2));
        Tap("TakeCCBtn");
        ASSERT_TRUE(RunUntil([&] { return Shown("Keypad"); }, 1.2));
    }
    // A whole payment of the exact total; returns the customer who paid.
    CustomerMovement* PayExactly() {
        AwaitOrder();
        // Remembered before paying, because the current customer is cleared or replaced once the
        // payer has moved on to the waiting queue.
        CustomerMovement* payer = om->CurrentCustomer;
        TakeTheCard();
        // For a total of 0 no digit is typed, and the empty keypad is confirmed as it stands.
        if (om->GrandTotalPrice > 0) Type(om->GrandTotalPrice);
        Tap("KeypadOkBtn");
        // The payer changes queues one second after paying; 1.1 seconds takes the caller just past
        // that moment.
        Engine::RunSeconds(1.1);
        return payer;
    }
    // Every order queued from now on is eaten in (or taken away).
    void ForceService(bool dineIn) {
        // The flag is changed on the entries that are in the list at the time of the call, so
        // tests call this after the payments and before the order is ready, which is when bag or
        // tray is chosen.
        for (orderData& o : queue->AllOrderedDta.allData) o.DineIn = dineIn;
    }
    // Once the panel has slid in, the coin speed-up; the order is ready at the countdown's next step.
    void TapSpeedUp() {
        // A visible button is not enough: the tap waits until the slide animation has stopped, so
        // that the button is at rest when it is hit.
        ASSERT_TRUE(
            RunUntil([&] { return Shown("SpeedUpWithCoinBtn") && !queue->PanelAnim->isPlaying(); }, 1));
        // Counted before the tap, so log lines from earlier orders in the same test do not satisfy
        // the wait.
        const int ready = hearth::Log::Count("Order is ready ");
        Tap("SpeedUpWithCoinBtn");
        ASSERT_TRUE(RunUntil([&] { return hearth::Log::Count("Order is ready ") > ready; }, 0.25));
    }
    // The chef walks to the counter when the order is ready: no need to wait the minute.
    void FinishCooking() {
        // Skipping ends the countdown, but the chef sets off at a later step of it, hence the wait
        // for the delivering flag.
        queue->SkipDeliveryTime();
        ASSERT_TRUE(RunUntil([&] { return chef->_isDelivering; }, 1));
    }

    // These stay null until OpenShop has loaded the scene. They are borrowed: the scene owns the
    // objects, so nothing is deleted here, and they must not be used after the scene is gone.
    GameManager* game = nullptr;
    OrderManager* om = nullptr;
    OrderQueueManager* queue = nullptr;
    CustomerSpawner* spawner = nullptr;
    ChefManager* chef = nullptr;
};

// One machine and one product keep the orders predictable: whatever a customer asks for is product
// 0, with 40 in stock at a price of 12. Leaving out the price gives an order worth nothing, as a
// later test uses.
const Prefs kFries = {{"Equipment0", 1}, {"Item0", 40}, {"ItemCrntPrice0", 12}};

}  // namespace

// Walks through one payment in small steps instead of using PayExactly, so the moments between the
// taps can be checked. Two wrong amounts come first and must leave coins, customer and order
// untouched; the exact one then goes through.
TEST_F(Serving, TheExactTotalIsCreditedAndOneMoreOrOneLessIsRefusedWithTheWarningSound) {
    OpenShop(kFries);
    ServeAtCounter();
    AwaitOrder();
    CustomerMovement* payer = om->CurrentCustomer;
    const int total = om->GrandTotalPrice;
    // Read before the payment, since it is needed afterwards to work out the stock: an order of 2
    // would leave 40 - 2 = 38.
    const int quantity = om->quantityTodeduct.at(0);
    ASSERT_GT(total, 0);

    Tap("CheckOutBtn");
    EXPECT_FALSE(Shown("CheckOutBtn"));
    EXPECT_FALSE(Shown("LeaveCheckOutBtn"));
    EXPECT_TRUE(payer->CreditCard->activeSelf()) << "the card is held out";
    EXPECT_EQ(Fired(payer->animator, "Give"), 1);
    // Still hidden at 0.9 seconds and shown by 1.1, which pins the delay to about one second from
    // both sides.
    Engine::RunSeconds(0.9);
    EXPECT_FALSE(Shown("TakeCCBtn"));
    ASSERT_TRUE(RunUntil([&] { return Shown("TakeCCBtn"); }, 0.2));
    Tap("TakeCCBtn");
    EXPECT_FALSE(Shown("TakeCCBtn"));
    Engine::RunSeconds(0.7);
    // The card hangs under the first place on the counter but ends up at the position of the
    // second, so the parent and the position are checked against different objects.
    EXPECT_EQ(payer->CreditCard->transform()->parent(), om->CreditCardPos1);
    EXPECT_LT(glm::distance(payer->CreditCard->transform()->position(), om->CreditCardPos2->position()),
              1e-3f);
    EXPECT_TRUE(payer->animator->GetBool("Idle"));
    ASSERT_TRUE(RunUntil([&] { return Shown("Keypad") && Shown("InputValueLog"); }, 0.5));

    // For a total of 24 this tries 25 and then 23, so neither paying too much nor too little is
    // accepted. The refused digits remain on the keypad, which is why KeyClear comes first in both
    // rounds.
    for (int wrong : {total + 1, total - 1}) {
        SCOPED_TRACE(wrong);
        Tap("KeyClear");
        Type(wrong);
        Tap("KeypadOkBtn");
        EXPECT_TRUE(SoundsManager::Instance->WarningSound->isPlaying());
        EXPECT_TRUE(Shown("PaymentWarning"));
        EXPECT_FALSE(Shown("PaymentSuccessfull"));
        // Still the 500 that OpenShop gave: a refused payment neither credits nor costs anything.
        EXPECT_EQ(Coins(), 500);
        EXPECT_TRUE(Shown("Keypad")) << "the digits stay for the player to correct";
        EXPECT_EQ(om->InputPriceManager->_CurrentInputValue, wrong);
        EXPECT_EQ(om->CurrentCustomer, payer);
        EXPECT_TRUE(om->OrderUpdated);
    }

    Tap("KeyClear");
    Type(total);
    Tap("KeypadOkBtn");
    // The two refusals left no trace, so the balance is the starting 500 plus this one total.
    EXPECT_EQ(Coins(), 500 + total);
    EXPECT_TRUE(SoundsManager::Instance->PurchaseSound->isPlaying());
    EXPECT_TRUE(Shown("PaymentSuccessfull"));
    EXPECT_FALSE(Shown("Keypad"));
    EXPECT_FALSE(Shown("InputValueLog"));
    EXPECT_FALSE(Shown("GrandTotalTitle"));
    EXPECT_FALSE(om->OrderUpdated);
    EXPECT_EQ(PlayerPrefs::GetInt("Item0", 0), 40 - quantity);
    // The parent changes at once, while the card itself is put away later; the check after the
    // next 0.6 seconds covers that half.
    EXPECT_EQ(payer->CreditCard->transform()->parent(), payer->CreditCardTransform) << "the card goes back";

    Engine::RunSeconds(0.6);
    EXPECT_FALSE(payer->CreditCard->activeSelf());
    // At 0.6 seconds the payer must still head the checkout queue, and at 1.1 it must have moved
    // to the waiting one. Together the two checks place the move near the one-second mark.
    EXPECT_EQ(spawner->customers.empty() ? nullptr : spawner->customers.front(), payer->sceneObject());
    Engine::RunSeconds(0.5);
    EXPECT_EQ(SecondHead(), payer->sceneObject()) << "a second after paying it waits for its food";
    EXPECT_EQ(om->CurrentCustomer, nullptr);
    EXPECT_TRUE(Shown("LeaveCheckOutBtn"));
    EXPECT_FALSE(Shown("OrderedProduct0"));
    EXPECT_EQ(TextOf("GrandTotalTxt"), "$" + std::to_string(total)) << "the paid total stays on show";
    ASSERT_EQ(queue->AllOrderedDta.allData.size(), 1u);
    EXPECT_EQ(queue->AllOrderedDta.allData[0].intProdTypes, std::vector<int>{0});
    // The countdown runs although its panel is hidden, so cooking does not depend on the player
    // leaving the counter.
    EXPECT_TRUE(queue->CoStarted);
    EXPECT_FALSE(Shown("DeliveryPanel")) << "hidden while the player is at the counter";
    ASSERT_TRUE(RunUntil([&] { return !Shown("PaymentSuccessfull"); }, 3)) << "the message hides itself";
}

// No price pref is set, so the product costs 0. A total of zero must still work as a payment: an
// empty keypad counts as 0, the balance stays at 500 and the order is queued like a paid one.
TEST_F(Serving, AnOrderWorthNothingIsPaidWithTheEmptyKeypad) {
    OpenShop({{"Equipment0", 1}, {"Item0", 40}});
    ServeAtCounter();
    AwaitOrder();
    EXPECT_EQ(TextOf("GrandTotalTxt"), "$0");
    CustomerMovement* payer = om->CurrentCustomer;
    TakeTheCard();
    Tap("KeypadOkBtn");
    EXPECT_TRUE(Shown("PaymentSuccessfull"));
    EXPECT_EQ(Coins(), 500);
    Engine::RunSeconds(1.1);
    EXPECT_EQ(SecondHead(), payer->sceneObject());
    EXPECT_EQ(queue->AllOrderedDta.allData.size(), 1u);
}

// Freezes game time in the middle of the exchange to separate the two clocks: the card's movement
// and the animator's flag go on, while the keypad's delay stands still.
TEST_F(Serving, TheCardMovesOnRealTimeWhileThePausedCounterWaits) {
    OpenShop(kFries);
    ServeAtCounter();
    AwaitOrder();
    CustomerMovement* payer = om->CurrentCustomer;
    Tap("CheckOutBtn");
    ASSERT_TRUE(RunUntil([&] { return Shown("TakeCCBtn"); }, 1.2));
    Tap("TakeCCBtn");
    hearth::Time::timeScale = 0;
    // Frames are counted instead of seconds because game time does not advance at a time scale of
    // 0.
    Engine::RunFrames(60);
    EXPECT_LT(glm::distance(payer->CreditCard->transform()->position(), om->CreditCardPos2->position()),
              1e-3f);
    EXPECT_TRUE(payer->animator->GetBool("Idle"));
    EXPECT_FALSE(Shown("Keypad")) << "the keypad waits on game time";
    hearth::Time::timeScale = 1;
    // None of the keypad's second was used up during the pause, so the full delay is allowed
    // again.
    EXPECT_TRUE(RunUntil([&] { return Shown("Keypad"); }, 1.1));
}

// The card disappears while it is being moved. The exchange must end with a logged error instead
// of using the lost object, and the keypad, which runs on its own timer, must still appear so that
// the sale can be finished.
TEST_F(Serving, ACardLostDuringTheExchangeEndsItWithAnErrorAndThePaymentStillGoesThrough) {
    OpenShop(kFries);
    ServeAtCounter();
    AwaitOrder();
    CustomerMovement* payer = om->CurrentCustomer;
    Tap("CheckOutBtn");
    ASSERT_TRUE(RunUntil([&] { return Shown("TakeCCBtn"); }, 1.2));
    Tap("TakeCCBtn");
    hearth::Destroy(payer->CreditCard);
    // The pointer is cleared as well as the object destroyed, so later code finds null and not a
    // dangling address.
    payer->CreditCard = nullptr;
    Engine::RunSeconds(0.3);
    EXPECT_TRUE(hearth::Log::Contains("GiveCC: the card or its second place on the counter is gone"));
    EXPECT_FALSE(payer->animator->GetBool("Idle")) << "the exchange stopped where it failed";
    ASSERT_TRUE(RunUntil([&] { return Shown("Keypad"); }, 1));
    Type(om->GrandTotalPrice);
    Tap("KeypadOkBtn");
    Engine::RunSeconds(1.1);
    // The payment tries to hand the card back and finds none from the outset, so it logs a
    // different message from the one for a card lost on the way.
    EXPECT_TRUE(hearth::Log::Contains("GiveCC: there is no customer card to move"));
    EXPECT_EQ(SecondHead(), payer->sceneObject());
    EXPECT_EQ(queue->AllOrderedDta.allData.size(), 1u);
}

// Follows two orders through one kitchen: they are queued in the order of payment, cooked one at a
// time, and handed to the waiting customer at the front.
TEST_F(Serving, TwoPaymentsInARowQueueTwoOrdersAndTheFirstReadyGoesToTheHeadOfTheWaitingQueue) {
    OpenShop(kFries);
    // A second customer has to be in line already, so that the second payment comes from somebody
    // else without depending on the next spawn.
    ASSERT_TRUE(RunUntil([&] { return spawner->customers.size() >= 2; }));
    ServeAtCounter();
    CustomerMovement* first = PayExactly();
    CustomerMovement* second = PayExactly();
    ASSERT_NE(first, second);
    EXPECT_EQ(spawner->secondQueueCustomers,
              (std::vector<SceneObject*>{first->sceneObject(), second->sceneObject()}));
    ASSERT_EQ(queue->AllOrderedDta.allData.size(), 2u);
    // Both orders are taken away, so the hand-over must produce a bag and the customer leaves
    // without looking for a chair.
    ForceService(false);
    Tap("LeaveCheckOutBtn");

    // The first order's minute runs from its payment; the second waits behind it.
    EXPECT_TRUE(Shown("DeliveryPanel"));
    // The limit of 60 seconds is enough because part of the first minute has already passed during
    // the second payment.
    ASSERT_TRUE(RunUntil([&] { return hearth::Log::Count("Order is ready ") == 1; }, 60));
    EXPECT_FALSE(Shown("DeliveryPanel"));
    EXPECT_TRUE(Shown("DeliveryNotifier"));
    EXPECT_TRUE(chef->_isDelivering);
    EXPECT_FALSE(queue->CoStarted) << "the second countdown waits for the hand-over";

    ASSERT_TRUE(RunUntil([&] { return om->AwaitngCus != nullptr; }, 20));
    EXPECT_EQ(om->AwaitngCus, first) << "handed to the head of the waiting queue";
    EXPECT_EQ(Fired(first->animator, "PickUp"), 1);
    ASSERT_NE(first->Bag, nullptr);
    ASSERT_TRUE(RunUntil([&] { return queue->CoStarted; }, 3.5))
        << "three seconds after the chef reached the counter";
    EXPECT_TRUE(Shown("DeliveryPanel")) << "shown again away from the counter";
    // The new countdown has only just started, so the full minute is still on show; a value below
    // it would mean the second order had been cooking during the delivery.
    EXPECT_EQ(TextOf("RemainingTime"), "1:00");
    ASSERT_TRUE(RunUntil([&] { return first->isAtSpawnPoint; }, 0.5)) << "walking out with the bag";
    EXPECT_EQ(first->Bag->transform()->parent(), first->BagTransform);
    EXPECT_EQ(SecondHead(), second->sceneObject());
    // The second customer has moved up to the front but has not been given anything, so one
    // delivery serves one customer.
    EXPECT_EQ(Fired(second->animator, "PickUp"), 0);
}

// Checks the countdown's text, its reported state and both speed-up buttons, then does a second
// order to show that the coin speed-up is not used up by the first.
TEST_F(Serving, TheKitchenPanelCountsTheMinuteDownAndTheCoinSpeedUpServesAtOnce) {
    OpenShop(kFries);
    ServeAtCounter();
    CustomerMovement* payer = PayExactly();
    // Taken after the payment, so later differences come from the speed-ups and the second sale.
    const int coins = Coins();
    Tap("LeaveCheckOutBtn");
    EXPECT_TRUE(Shown("DeliveryPanel"));
    EXPECT_EQ(TextOf("RemainingTime"), "0:59");
    Engine::RunSeconds(20);
    EXPECT_EQ(TextOf("RemainingTime"), "0:39");
    // Parts of a second are cut off, not rounded. With about 39.8 seconds left, adding 0.1 gives
    // 39.9, which is shown as 0:39 and not as 0:40.
    EXPECT_EQ(TextOf("RemainingTime"), OrderQueueManager::FormatRemaining(queue->wait_Time + 0.1f));
    auto state = hearth::automation::CollectState();
    EXPECT_EQ(state["OrderQueueManager.CoStarted"], true);
    EXPECT_EQ(state["OrderQueueManager.allData"][0]["intProdTypes"], nlohmann::ordered_json::array({0}));
    // The tolerance covers a step or two of the countdown, so the exact frame on which the state
    // is collected does not matter.
    EXPECT_NEAR(state["OrderQueueManager.wait_Time"].get<double>(), 39.8, 0.2);

    Tap("SpeedDeliveryRewardBtn");
    // With no ad controller the button must do nothing beyond logging: the countdown goes on and
    // no order becomes ready.
    EXPECT_TRUE(hearth::Log::Contains("no rewarded-ad controller"));
    EXPECT_TRUE(queue->CoStarted);
    TapSpeedUp();
    EXPECT_EQ(Coins(), coins - 100);
    EXPECT_EQ(TextOf("RemainingTime"), "0:00");
    EXPECT_EQ(hearth::Log::Count("Order is ready "), 1) << "ready at the countdown's next step";
    EXPECT_FALSE(Shown("DeliveryPanel"));
    EXPECT_TRUE(Shown("DeliveryNotifier"));
    Engine::RunSeconds(0.85);
    EXPECT_TRUE(SoundsManager::Instance->CheckPointSound->isPlaying());
    Engine::RunSeconds(2.0);
    // The notifier is gone after 0.85 + 2.0 = 2.85 seconds.
    EXPECT_FALSE(Shown("DeliveryNotifier"));
    // Whether this order is eaten in was left to chance, so either a bag or a tray counts as
    // handed over.
    ASSERT_TRUE(RunUntil([&] { return payer->Bag || payer->Tray; }, 20));

    // The next order may be sped up again.
    ServeAtCounter();
    PayExactly();
    // The total is kept after the payment, so it can still be read here.
    const int paid = om->GrandTotalPrice;
    Tap("LeaveCheckOutBtn");
    TapSpeedUp();
    // Two speed-ups at 100 and one more sale: with 524 coins and a second total of 12, the result
    // is 524 - 200 + 12 = 336.
    EXPECT_EQ(Coins(), coins - 200 + paid);
    EXPECT_EQ(hearth::Log::Count("Order is ready "), 2);
}

// Works out which machines an order needs, then watches the machines' lights while it cooks and
// compares the two lists, including their order.
TEST_F(Serving, TheChefWorksExactlyTheMachinesOfTheOrderAndTheyStopWhenItIsReady) {
    // The griller's products are cooked on the griller, the stove's on the stove.
    OpenShop({{"Equipment2", 1},
              {"Item2", 40},
              {"Equipment5", 1},
              {"Item10", 40},
              {"Item11", 40},
              {"Item12", 40}});
    std::vector<EquipmentAnimManager*> machines;
    for (SceneObject* root : game->KitchenEquips)
        machines.push_back(root->GetComponent<EquipmentAnimManager>());
    // The indices below run from 0 to 5 and the machine ids are used as indices too, so the test
    // stops here if the kitchen has another number of machines.
    ASSERT_EQ(machines.size(), 6u);
    ServeAtCounter();
    AwaitOrder();
    // Lists the machines by first appearance, without repeats. If the products map to machines 5,
    // 2 and 5, the result is {5, 2}: the chef goes to a machine once even when two products share
    // it.
    std::vector<int> needed;
    for (int product : om->CurrentOrderedProducts) {
        int m = ChefManager::GetMachineId(product);
        if (std::find(needed.begin(), needed.end(), m) == needed.end()) needed.push_back(m);
    }
    TakeTheCard();
    Type(om->GrandTotalPrice);
    Tap("KeypadOkBtn");
    // The watching below has to begin as soon as the countdown does, so this waits for the start
    // itself and not for a fixed time.
    ASSERT_TRUE(RunUntil([&] { return queue->CoStarted; }, 2));

    std::vector<int> worked;
    auto lit = [](EquipmentAnimManager* m) { return m->Lights.front()->activeSelf(); };
    // The condition also does the recording: whenever it is evaluated it adds machines that are
    // newly lit, which preserves the order in which they came on. It holds once the chef has
    // finished and the counts match. The limit of 50 seconds stays below the cooking minute, so
    // the machines are seen before the order is ready.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (int m = 0; m < 6; ++m)
                if (lit(machines[m]) && std::find(worked.begin(), worked.end(), m) == worked.end())
                    worked.push_back(m);
            return !chef->isProcessingOrder && worked.size() == needed.size();
        },
        50));
    EXPECT_EQ(worked, needed);
    // One push per machine shows that the chef did not go back to a machine already running.
    EXPECT_EQ(Fired(chef->animator, "Push"), int(needed.size()));
    for (int m : worked) EXPECT_TRUE(game->KitchenEquips[m]->activeSelf()) << "a licensed machine";
    for (int m : worked) EXPECT_EQ(machines[m]->animator->state(), "Working");

    FinishCooking();
    for (EquipmentAnimManager* m : machines) EXPECT_FALSE(lit(m));
    // The lights go out at once, but the animators need a frame to reach their new state.
    Engine::RunFrames(1);
    for (int m : worked) EXPECT_EQ(machines[m]->animator->state(), "Off");
}

// Follows one tray from the chef's hands to the diner, the table and back into the pool, and
// checks that the chair is taken and released along with it.
TEST_F(Serving, ADinerCarriesTheTrayToAChairEatsAndLeavesAndTheTrayGoesBackToItsPool) {
    OpenShop(kFries);
    ServeAtCounter();
    CustomerMovement* diner = PayExactly();
    ForceService(true);
    // Counted before the hand-over, as the diner claims a chair as soon as the tray is received.
    const int chairs = SittingManager::Instance->GetAvailableChairCount();
    FinishCooking();
    // Despite its name this field holds whatever the chef is carrying, here the tray.
    SceneObject* tray = chef->newBag;
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->transform()->parent(), chef->TrayTransForm);
    EXPECT_TRUE(chef->animator->GetBool("TrayWalk"));

    ASSERT_TRUE(RunUntil([&] { return diner->Tray == tray; }, 20));
    EXPECT_EQ(Fired(diner->animator, "IdleTray"), 1);
    // The tray is assigned to the diner before it is attached to the diner's hands, so its parent
    // is checked a little later.
    Engine::RunSeconds(0.65);
    EXPECT_EQ(tray->transform()->parent(), diner->TrayTransform);
    EXPECT_EQ(SittingManager::Instance->GetAvailableChairCount(), chairs - 1) << "a chair is claimed at once";
    EXPECT_TRUE(diner->animator->GetBool("TrayWalk"));

    ASSERT_TRUE(RunUntil([&] { return diner->isAtSittingPosition; }, 30));
    EXPECT_EQ(Fired(diner->animator, "Sit"), 1);
    EXPECT_EQ(tray->transform()->parent(), nullptr) << "set on the table";
    Engine::RunSeconds(2.1);
    EXPECT_TRUE(diner->animator->GetBool("Play"));
    EXPECT_TRUE(diner->HandBurger->activeSelf());
    // With the 2.1 seconds above, the diner is still seated after 26.9 seconds and must be up
    // after 27.1, which brackets the end of the meal.
    Engine::RunSeconds(24.8);
    EXPECT_TRUE(diner->isAtSittingPosition) << "still eating";
    Engine::RunSeconds(0.2);
    EXPECT_FALSE(diner->isAtSittingPosition);
    EXPECT_EQ(SittingManager::Instance->GetAvailableChairCount(), chairs);
    EXPECT_FALSE(tray->activeSelf());
    // The pools are indexed by the object type's enum value, so the order of the enum and of the
    // pools must agree.
    auto& trays = Alpha_ObjectPooler::Instance->Objects[size_t(Kind::Tray)];
    EXPECT_NE(std::find(trays.FreeObjs.begin(), trays.FreeObjs.end(), tray), trays.FreeObjs.end());
    // The flag is already set when the customer starts to walk out, well before the object reaches
    // the exit and is switched off.
    EXPECT_TRUE(diner->isAtSpawnPoint);
    EXPECT_TRUE(RunUntil([&] { return !diner->sceneObject()->activeSelf(); }, 40))
        << "back in the customer pool";
}

// The order is marked to be eaten in, but the chairs run out while it cooks. The choice between
// tray and bag is made when the order is ready, so a bag must come out.
TEST_F(Serving, ADinerFindingNoFreeChairWhenTheOrderIsReadyGetsABag) {
    OpenShop(kFries);
    ServeAtCounter();
    CustomerMovement* diner = PayExactly();
    ForceService(true);
    // Each call claims a chair, which is what ends the loop. The chairs are taken by nobody who
    // would leave, so none becomes free again during the test.
    while (SittingManager::Instance->AreThereAvailableChairs())
        SittingManager::Instance->GetAvailableSittingPosition();
    FinishCooking();
    ASSERT_NE(chef->newBag, nullptr);
    EXPECT_EQ(chef->newBag->transform()->parent(), chef->HandTransform) << "a bag in the chef's hand";
    ASSERT_TRUE(RunUntil([&] { return diner->Bag != nullptr; }, 20));
    EXPECT_EQ(diner->Tray, nullptr);
    Engine::RunSeconds(1.7);
    EXPECT_EQ(diner->Bag->transform()->parent(), diner->BagTransform);
    EXPECT_TRUE(diner->isAtSpawnPoint);
}

// Serves four customers, alternating between eating in and taking away, and then checks the pools
// for objects that were not returned or were returned too early.
TEST_F(Serving, AfterABusyStretchEveryTrayIsBackInItsPoolAndEveryBagLeftWithItsCustomer) {
    OpenShop(kFries);
    ServeAtCounter();
    std::vector<CustomerMovement*> served;
    for (int i = 0; i < 4; ++i) {
        served.push_back(PayExactly());
        // The order just paid is the last in the list. Customers 0 and 2 eat in and customers 1
        // and 3 take away, giving two trays and two bags.
        queue->AllOrderedDta.allData.back().DineIn = i % 2 == 0;
    }
    // Closing matters for the count at the end as well: a reused customer object would hand its
    // bag back to the pool, and fewer than two would then be in use.
    game->ToogleShop();  // closed: nobody new comes
    Tap("LeaveCheckOutBtn");
    for (int ready = 1; ready <= 4; ++ready) {
        // The next countdown starts after the previous hand-over, so the test waits for it before
        // tapping again. The four speed-ups cost 400 coins, which the starting 500 cover.
        ASSERT_TRUE(RunUntil([&] { return queue->CoStarted && Shown("SpeedUpWithCoinBtn"); }, 30)) << ready;
        TapSpeedUp();
        EXPECT_EQ(hearth::Log::Count("Order is ready "), ready);
    }
    // A customer's object is switched off when it returns to its pool, so this holds once all four
    // have left the shop.
    auto gone = [&] {
        return std::none_of(served.begin(), served.end(),
                            [](CustomerMovement* c) { return c->sceneObject()->activeSelf(); });
    };
    ASSERT_TRUE(RunUntil(gone, 120));
    EXPECT_FALSE(chef->_isDelivering);
    EXPECT_TRUE(queue->AllOrderedDta.allData.empty());
    EXPECT_FALSE(queue->isDelivering);

    const auto& pools = Alpha_ObjectPooler::Instance->Objects;
    EXPECT_EQ(pools[size_t(Kind::Tray)].inUseCount(), 0);
    EXPECT_EQ(pools[size_t(Kind::Tray)].FreeObjs.size(), 2u)
        << "one tray a diner, each returned after the meal";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(served[i]->Tray, nullptr);
        if (i % 2 == 0) continue;
        // A bag goes out with its customer and comes back when that object is next spawned.
        ASSERT_NE(served[i]->Bag, nullptr);
        EXPECT_EQ(served[i]->Bag->transform()->parent(), served[i]->BagTransform);
    }
    // The bags of customers 1 and 3 still count as in use, although their customers are gone.
    EXPECT_EQ(pools[size_t(Kind::Bag)].inUseCount(), 2);
    auto state = hearth::automation::CollectState();
    EXPECT_EQ(state["Alpha_ObjectPooler.inUse"]["Tray"], 0);
    EXPECT_EQ(state["Alpha_ObjectPooler.inUse"]["Bag"], 2);
    EXPECT_EQ(state["SittingManager.availableChairs"], SittingManager::Instance->GetAvailableChairCount());
    EXPECT_EQ(state["ChefManager._isDelivering"], false);
}

// The tutorial shortens the cooking time to 20 seconds and keeps two separate counts: one goes up
// with the payment, the other when the customer has left with the food.
TEST_F(Serving, InTheTutorialOrdersCookForTwentySecondsAndPaymentsAndHandOversAreCounted) {
    OpenShop(kFries, true);
    ASSERT_TRUE(game->_isTut);
    game->Chef->SetActive(true);  // as the tutorial's PC step does: the chef starts hidden
    om->StartCusChat();  // the tutorial's own prompt stands in for the HUD's serve button
    CustomerMovement* payer = PayExactly();
    EXPECT_EQ(om->TotalcusCountForTut, 1);
    // The tutorial order asks for a single piece.
    EXPECT_EQ(om->quantityTodeduct, std::vector<int>{1});
    EXPECT_EQ(TextOf("RemainingTime"), "0:19");
    Engine::RunSeconds(19.5);
    // The countdown began just before the 19.5 seconds, so the chef must still be waiting here and
    // set off within the next 0.7.
    EXPECT_FALSE(chef->_isDelivering);
    ASSERT_TRUE(RunUntil([&] { return chef->_isDelivering; }, 0.7));
    ASSERT_TRUE(RunUntil([&] { return payer->Bag || payer->Tray; }, 20));
    // Receiving the food is not enough to be counted; the increase comes a few seconds later.
    EXPECT_EQ(om->counter, 0);
    ASSERT_TRUE(RunUntil([&] { return om->counter == 1; }, 4.5))
        << "counted once the customer has left with it";
    EXPECT_EQ(om->TotalcusCountForTut, 1);
    EXPECT_EQ(game->_isTut, true);
}

// ---------------------------------------------------------------------------
// Leaving the counter and coming back

TEST_F(Serving, ABusyCounterCanBeLeftWithAStatedOrderAndComesBackToIt) {
    OpenShop(kFries);
    // Three customers keep the counter busy: one pays, one states an order that is left standing,
    // and one is behind them.
    ASSERT_TRUE(RunUntil([&] { return spawner->customers.size() >= 3; }));
    ServeAtCounter();
    EXPECT_FALSE(game->CheckoutOutline->enabled()) << "no outline around the counter the player works at";
    PayExactly();
    EXPECT_TRUE(Shown("LeaveCheckOutBtn"));
    AwaitOrder();
    EXPECT_TRUE(Shown("LeaveCheckOutBtn")) << "the next order does not lock the player in";
    CustomerMovement* waiting = om->CurrentCustomer;
    // A copy, not a reference, so it still holds the original order if the manager replaces its
    // list after the player returns.
    const std::vector<int> order = om->CurrentOrderedProducts;
    const int talks = Fired(waiting->animator, "OrderTalk");

    Tap("LeaveCheckOutBtn");
    EXPECT_FALSE(om->isAtCheckOutCounter);
    EXPECT_TRUE(Shown("StartChatCusBtn")) << "still at the counter: SERVE is offered again";
    EXPECT_TRUE(game->CheckoutOutline->enabled());
    EXPECT_TRUE(Shown("DeliveryPanel")) << "the first order cooks on";
    EXPECT_EQ(om->CurrentCustomer, waiting);
    EXPECT_TRUE(om->OrderUpdated);

    Tap("StartChatCusBtn");
    // Asks for the panel's own active flag, so a hidden parent cannot make this pass.
    EXPECT_FALSE(queue->DeliveryPanel->activeSelf()) << "the counter view hides the kitchen panel itself";
    EXPECT_FALSE(game->CheckoutOutline->enabled());
    EXPECT_FALSE(Shown("CheckOutBtn"));
    // The order is already stated, so the return costs just the second in which the view opens.
    ASSERT_TRUE(RunUntil([&] { return Shown("CheckOutBtn") && Shown("LeaveCheckOutBtn"); }, 1.1));
    EXPECT_EQ(om->CurrentOrderedProducts, order) << "the stated order is offered again, not a new one";
    // An unchanged count means that the customer did not repeat the order animation.
    EXPECT_EQ(Fired(waiting->animator, "OrderTalk"), talks);
    TakeTheCard();
    Type(om->GrandTotalPrice);
    Tap("KeypadOkBtn");
    Engine::RunSeconds(1.1);
    EXPECT_EQ(spawner->secondQueueCustomers.back(), waiting->sceneObject());
}

// Lets the order arrive while the counter view is still opening, so two delays overlap. The
// check-out button must wait for the later one, and must not reappear once the card exchange has
// begun.
TEST_F(Serving, CheckOutWaitsForTheWholeOrderAndNoPendingCallShowsItLater) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return !spawner->customers.empty(); }));
    // The customer is still walking; its arrival is played by hand below, at chosen moments.
    auto* walker = spawner->customers.front()->GetComponent<CustomerMovement>();
    // Set by hand so that the counter accepts the customer as having arrived.
    walker->AtCheckOutCounter = true;
    ServeAtCounter();
    Engine::RunSeconds(0.6);
    om->UpdateCusOrder();  // arrives while the view is still opening
    // Now 1.05 seconds after opening the view but just 0.45 after the order, so the view's delay
    // is over and the order's is not.
    Engine::RunSeconds(0.45);
    EXPECT_TRUE(om->OrderUpdated);
    EXPECT_FALSE(Shown("CheckOutBtn")) << "the view is open, but the order is not stated yet";
    EXPECT_TRUE(Shown("LeaveCheckOutBtn"));
    ASSERT_TRUE(RunUntil([&] { return Shown("CheckOutBtn"); }, 0.7));
    EXPECT_FALSE(om->CurrentOrderedProducts.empty());

    Tap("CheckOutBtn");
    om->BtnOn();  // what a BtnOn still pending from the order would do
    EXPECT_FALSE(Shown("CheckOutBtn")) << "nothing shows during the card exchange";
    EXPECT_FALSE(Shown("LeaveCheckOutBtn"));
    ASSERT_TRUE(RunUntil([&] { return Shown("TakeCCBtn"); }, 1.2));
    Tap("TakeCCBtn");
    // Long enough for a delayed call left over from the order to fire, which must not bring the
    // buttons back.
    Engine::RunSeconds(1.1);
    EXPECT_FALSE(Shown("CheckOutBtn"));
    EXPECT_FALSE(Shown("LeaveCheckOutBtn"));
}

// The player leaves in the gap between the order being ready and its buttons being shown. That
// pending call has to be dropped, or it would show the check-out button to a player who is no
// longer at the counter view.
TEST_F(Serving, LeavingRightAfterAnOrderCancelsTheButtonsItWouldShow) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return !spawner->customers.empty(); }));
    spawner->customers.front()->GetComponent<CustomerMovement>()->AtCheckOutCounter = true;
    ServeAtCounter();
    // The view's own second is over before the order comes in, so the delay tested below belongs
    // to the order alone.
    Engine::RunSeconds(1.1);
    om->UpdateCusOrder();
    ASSERT_TRUE(RunUntil([&] { return om->orderReady; }, 0.7));
    Tap("LeaveCheckOutBtn");  // before the order's BtnOn, due half a second after it
    Engine::RunSeconds(0.6);
    // The button's own flag is checked, because the hidden counter view could otherwise mask a
    // button that had been switched on.
    EXPECT_FALSE(om->CheckOutBtn->activeSelf());
    Tap("StartChatCusBtn");
    // Hidden after half a second and shown by 1.1: the fresh view waits its full delay instead of
    // reusing what was left of the old one.
    Engine::RunSeconds(0.5);
    EXPECT_FALSE(Shown("CheckOutBtn")) << "the view offers its buttons after its second";
    EXPECT_TRUE(RunUntil([&] { return Shown("CheckOutBtn"); }, 0.6));
}

// Without equipment or stock prefs there is no order to pay. The check-out is started by a direct
// call, and it must log the problem and leave the exit button in place, or the player would be
// stuck at the counter.
TEST_F(Serving, ProceedingWithNobodyToPayKeepsTheWayOut) {
    OpenShop({});
    ServeAtCounter();
    Engine::RunSeconds(1.1);
    ASSERT_TRUE(Shown("LeaveCheckOutBtn"));
    om->ProceedToCheckOut();
    EXPECT_TRUE(hearth::Log::Contains("ProceedToCheckOut: nobody at the counter has an order to pay"));
    EXPECT_TRUE(Shown("LeaveCheckOutBtn"));
    Tap("LeaveCheckOutBtn");
    EXPECT_TRUE(Shown("PlayerUiCanvas"));
}

TEST_F(Serving, ThePaymentIsSavedAtOnceAndTheCardComesBackOnRealTime) {
    // A store on disk that commits only when asked, so the payment's own save shows.
    struct Store {
        std::string db = (std::filesystem::temp_directory_path() /
                          ("hearthline-payment-" + std::to_string(::getpid()) + ".db"))
                             .string();
        // The store is closed before its file is removed. As a destructor this also runs when an
        // assertion ends the test early, and the process id in the name keeps test processes
        // running side by side from sharing a file.
        ~Store() {
            PlayerPrefs::Close();
            std::filesystem::remove(db);
        }
    } store;
    // Opened before the shop, so the shop's prefs go to this store from the start.
    ASSERT_TRUE(PlayerPrefs::Open(store.db));
    // With the commit at the end of a frame left on, the changes would be saved anyway and the
    // check after the payment would prove nothing.
    PlayerPrefs::CommitAtFrameEnd(false);
    OpenShop(kFries);
    ServeAtCounter();
    AwaitOrder();
    CustomerMovement* payer = om->CurrentCustomer;
    TakeTheCard();
    Type(om->GrandTotalPrice);
    Tap("KeypadOkBtn");
    // Checked straight after the tap with no frame in between, so the save must be part of the
    // payment itself.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges()) << "the stock taken is on disk";
    hearth::Time::timeScale = 0;
    // Game time stands still, so a card that is put away during these frames must be moving on
    // real time.
    Engine::RunFrames(40);
    EXPECT_FALSE(payer->CreditCard->activeSelf()) << "put away while the game is paused";
    hearth::Time::timeScale = 1;
}

// ---------------------------------------------------------------------------
// The kitchen, the spawner and the keypad, as the player meets them

TEST_F(Serving, AQueueEmptiedWhileTheChefCarriesAnOrderLeavesTheKitchenTakingOrders) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return spawner->customers.size() >= 2; }));
    ServeAtCounter();
    PayExactly();
    PayExactly();
    // The queue is cleared at the most awkward moment: the chef is already walking and a second
    // order is waiting for its turn.
    FinishCooking();  // order 1 on its way, order 2 waiting for the next countdown
    ASSERT_FALSE(queue->CoStarted);
    queue->ResetJsonDeliveryDat();
    ASSERT_TRUE(RunUntil([&] { return !chef->_isDelivering; }, 30));
    // The next countdown would start three seconds after the chef reached the counter. Waiting
    // past that point lets the follow-up step run against the empty list before a new order is
    // added.
    Engine::RunSeconds(3.5);
    queue->AddDelivery({0}, false);
    EXPECT_TRUE(queue->CoStarted) << "a new order starts cooking";
    EXPECT_TRUE(queue->isDelivering);
}

// The spawner is switched off, on again and then also asked to spawn, which could leave several
// loops running.
TEST_F(Serving, DisablingTheSpawnerStopsItsLoopSoEnablingItAgainRunsOne) {
    OpenShop(kFries);
    spawner->SetEnabled(false);
    spawner->SetEnabled(true);
    spawner->SpawnCustomers();
    Engine::RunSeconds(2.5);
    // One loop gives 2 customers in 2.5 seconds, while two loops would give about 4. The lower
    // bound catches the opposite case, in which no loop is left.
    EXPECT_LE(spawner->totalCustomersCount, 2) << "one customer a second, from one loop";
    EXPECT_GE(spawner->totalCustomersCount, 2);
}

// A customer gives up and is also reported as served during its shrug. It must be taken off once,
// so that the customer behind is not removed in its place.
TEST_F(Serving, ACustomerLeavingWithoutBuyingTakesOnlyItselfOffTheQueue) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return spawner->customers.size() >= 2; }));
    spawner->SpawnCus = false;  // nobody new meanwhile
    SceneObject* leaver = spawner->customers[0];
    SceneObject* next = spawner->customers[1];
    leaver->GetComponent<CustomerMovement>()->LeaveQueue();
    spawner->CustomerServed(leaver);  // the development key Q during the shrug
    // Taken after the call above, so the difference of one at the end belongs to the leaving
    // itself.
    const int count = spawner->totalCustomersCount;
    // Built from the movement's own constants, so the wait follows them if they change; the extra
    // 0.1 takes the test past the last step.
    Engine::RunSeconds(CustomerMovement::kWaitBeforeShrug + CustomerMovement::kShrugTime + 0.1);
    EXPECT_EQ(spawner->customers.front(), next) << "the customer behind keeps its place";
    EXPECT_EQ(std::count(spawner->secondQueueCustomers.begin(), spawner->secondQueueCustomers.end(), leaver),
              0);
    EXPECT_EQ(spawner->totalCustomersCount, count - 1);
}

// Types ever longer amounts and measures the text against the box, then goes back to a short one
// to show that the reduced font size is not kept.
TEST_F(Serving, TheKeypadsAmountAlwaysFitsItsBox) {
    OpenShop(kFries);
    ServeAtCounter();
    AwaitOrder();
    TakeTheCard();
    hearth::ui::Text* amount = om->InputPriceManager->_PriceInputField->textComponent;
    // The size before anything is typed serves as the upper limit, as the text may shrink to fit
    // but must not grow.
    const float built = amount->fontSize;
    const float width = amount->sceneObject()->GetComponent<hearth::ui::RectTransform>()->sizeDelta.x;
    // The last value has ten digits and still fits a 32-bit int, whose largest value is
    // 2147483647, so the longest case is not mixed up with an overflow.
    for (const char* typed : {"12", "12345678", "1500000000"}) {
        SCOPED_TRACE(typed);
        Tap("KeyClear");
        for (const char* d = typed; *d; ++d) Tap(std::string("Key") + *d);
        // The fitting is given a frame to take effect before the text is measured.
        Engine::RunFrames(1);
        EXPECT_EQ(amount->text, typed);
        // The half unit allows for rounding in the measured width.
        EXPECT_LE(hearth::ui::MeasureText(amount->text, amount->fontSize, amount->bold), width + 0.5f);
        EXPECT_LE(amount->fontSize, built);
    }
    Tap("KeyClear");
    Tap("Key7");
    Engine::RunFrames(1);
    EXPECT_EQ(amount->fontSize, built) << "a short amount is shown at full size again";
}

// ---------------------------------------------------------------------------
// Desktop keys

TEST_F(Serving, KeysPressTheKeypadAndEscLeavesOnlyWhereLeavingIsOffered) {
    using hearth::KeyCode;
    // A key goes down in a frame's input phase, as the window would send it.
    struct KeyFeed {
        KeyCode pending = KeyCode::None;
        // The hook captures this object by address, so the object must stay where it is, and the
        // destructor removes the hook before the address becomes invalid.
        int hook = Engine::AddHook(Engine::Phase::Input, [this] {
            if (pending != KeyCode::None) hearth::Input::Tap(pending);
            // Cleared after use, so a key counts as one press and is not sent again in the next
            // frame.
            pending = KeyCode::None;
        });
        ~KeyFeed() { Engine::RemoveHook(hook); }
    } feed;
    auto press = [&](KeyCode key) {
        feed.pending = key;
        // The first frame delivers the key, and the second lets anything that reacts a frame later
        // catch up.
        Engine::RunFrames(2);
    };
    OpenShop(kFries);
    press(KeyCode::Escape);
    EXPECT_EQ(hearth::Time::timeScale, 0.0f) << "Esc pauses during play";
    EXPECT_TRUE(Shown("PausePanel"));
    press(KeyCode::Escape);
    EXPECT_EQ(hearth::Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("PausePanel"));

    ServeAtCounter();
    AwaitOrder();
    TakeTheCard();
    press(KeyCode::Escape);
    EXPECT_TRUE(om->isAtCheckOutCounter) << "no leaving during the card exchange";
    EXPECT_FALSE(Shown("PausePanel"));
    const std::string total = std::to_string(om->GrandTotalPrice);
    // Relies on the digit keys having consecutive codes: the character 7 becomes Alpha0 + 7.
    for (char d : total) press(static_cast<KeyCode>(int(KeyCode::Alpha0) + (d - '0')));
    // One digit too many, to be taken back: a total of 24 becomes 249 and then 24 again. Delete,
    // further down, empties the whole amount.
    press(KeyCode::Alpha9);
    EXPECT_EQ(om->InputPriceManager->_PriceInputField->text, total + "9");
    press(KeyCode::Backspace);
    EXPECT_EQ(om->InputPriceManager->_PriceInputField->text, total);
    press(KeyCode::Delete);
    EXPECT_EQ(om->InputPriceManager->_CurrentInputValue, 0);
    for (char d : total) press(static_cast<KeyCode>(int(KeyCode::Alpha0) + (d - '0')));
    // Read just before Return, so the increase can be put down to this one key.
    const int coins = Coins();
    press(KeyCode::Return);
    EXPECT_EQ(Coins(), coins + om->GrandTotalPrice);
    Engine::RunSeconds(1.1);
    ASSERT_TRUE(Shown("LeaveCheckOutBtn"));
    // The same key that was ignored during the card exchange now leaves, since the exit button is
    // on offer again.
    press(KeyCode::Escape);
    EXPECT_FALSE(om->isAtCheckOutCounter);
    EXPECT_EQ(hearth::Time::timeScale, 1.0f) << "the Esc that leaves does not pause too";
}
