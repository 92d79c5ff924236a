// The cash counter, payment: the card exchange, the keypad check, the
// coins and the paid order sent to the kitchen.
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/checkout/InputPriceManager.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::SceneObject;

namespace {

using hearth::Handle;
using hearth::Log;
using hearth::Transform;

// glm::quat takes w first, so this is the identity turn: as a local rotation it lines the card up
// with the hand that holds it.
const glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

// Shows a message, and plays its pop again if it is on show already.
void ShowMessage(SceneObject* message) {
    if (!message) return;
    // Read before SetActive, which would make the answer true in every case. A message that was
    // hidden gets no restart from here.
    const bool wasShown = message->activeSelf();
    message->SetActive(true);
    if (auto* pop = message->GetComponent<hearth::TweenAnimation>(); pop && wasShown) pop->DORestart();
}

// Looks the customer up through its handle at the moment of the call, so one that went away during
// a wait is skipped.
void SetIdle(const Handle<CustomerMovement>& customer) {
    if (CustomerMovement* c = customer.Get(); c && c->animator) c->animator->SetBool("Idle", true);
}

// The card goes from the customer's hand to the counter; real time, so a
// paused game still finishes the exchange.
hearth::Sequence TakeCardTask(Handle<CustomerMovement> customer, Handle<SceneObject> card,
                              Handle<SceneObject> place1, Handle<SceneObject> place2) {
    SceneObject* c = card.Get();
    SceneObject* p1 = place1.Get();
    if (!c || !p1) {
        Log::Error("GiveCC: the card or its first place on the counter is gone; the card stays where it is");
        co_return;
    }
    c->transform()->SetParent(p1->transform(), true);
    hearth::Tweens::Move(c->transform(), p1->transform()->position(), OrderManager::kCardTakeTween,
                         hearth::Ease::OutQuad, true);
    hearth::Tweens::Rotate(c->transform(), p1->transform()->rotation(), OrderManager::kCardTakeTween,
                           hearth::Ease::OutQuad, true);
    co_await hearth::WaitForSecondsRealtime(OrderManager::kCardTakePause);
    // Both ends are looked up again because the card or the counter place may have gone during the
    // pause; the pointer from before the wait is not relied on.
    c = card.Get();
    SceneObject* p2 = place2.Get();
    if (!c || !p2) {
        Log::Error("GiveCC: the card or its second place on the counter is gone; the card exchange stops");
        co_return;
    }
    // Only the position is tweened here, so the card keeps the turn it took from its first place.
    hearth::Tweens::Move(c->transform(), p2->transform()->position(), OrderManager::kCardTakeTween,
                         hearth::Ease::OutQuad, true);
    SetIdle(customer);
}

// Brings the card back in the hand's local space: the tweens run towards zero offset and no turn
// relative to the hand, so the card still ends up in the hand if the arm moves meanwhile.
hearth::Sequence ReturnCardTask(Handle<CustomerMovement> customer, Handle<SceneObject> card,
                                Handle<SceneObject> hand) {
    SceneObject* c = card.Get();
    SceneObject* h = hand.Get();
    if (!c || !h) {
        Log::Error("GiveCC: the card or the customer's card hand is gone; the card is not given back");
        co_return;
    }
    c->transform()->SetParent(h->transform(), true);
    hearth::Tweens::LocalMove(c->transform(), glm::vec3(0.0f), OrderManager::kCardReturnTween,
                              hearth::Ease::OutQuad, true);
    hearth::Tweens::LocalRotate(c->transform(), kNoTurn, OrderManager::kCardReturnTween,
                                hearth::Ease::OutQuad, true);
    co_await hearth::WaitForSecondsRealtime(OrderManager::kCardHideDelay);
    c = card.Get();
    if (!c) {
        Log::Error("GiveCC: the card is gone before it could be put away");
        co_return;
    }
    // Hidden, not destroyed: GiveCreditCardAnim switches the same card on again for the next
    // exchange.
    c->SetActive(false);
    SetIdle(customer);
}

// Turns a missing transform into a null object, so the tasks above can report a missing place
// themselves and GiveCC need not check it.
SceneObject* OwnerOf(Transform* t) {
    return t ? t->sceneObject() : nullptr;
}

}  // namespace

// First step of the payment. CardOfferCo then shows TakeCCBtn, TakeCC moves the card and opens the
// keypad, OnOkBtn compares the amount, and PaymentCo closes the order.
void OrderManager::ProceedToCheckOut() {
    SoundsManager::Play(&SoundsManager::PlayKeyBoardBtnClick);
    if (!CurrentCustomer || !orderReady) {
        Log::Warning("ProceedToCheckOut: nobody at the counter has an order to pay");
        return;
    }
    // A BtnOn still pending from the order would offer the buttons mid-exchange.
    CancelInvoke(&OrderManager::BtnOn);
    // With orderReady cleared, a second press ends at the guard above instead of starting another
    // card offer for the same order.
    orderReady = false;
    takingPayment = true;
    Show(LeaveCheckOutBtn, false);
    Show(CheckOutBtn, false);
    StartSequence(CardOfferCo());
}

hearth::Sequence OrderManager::CardOfferCo() {
    if (CurrentCustomer) CurrentCustomer->GiveCreditCardAnim();
    co_await hearth::WaitForSeconds(kCardGestureSeconds);
    Show(TakeCCBtn, true);
}

void OrderManager::TakeCC() {
    // Hidden before the sequence starts, so one offer gives one press and one card movement.
    Show(TakeCCBtn, false);
    StartSequence(TakeCCCo());
}

hearth::Sequence OrderManager::TakeCCCo() {
    // GiveCC only starts the card's task and returns, so the keypad delay runs alongside the
    // card's movement, not after it.
    GiveCC(false);
    co_await hearth::WaitForSeconds(kKeypadDelay);
    if (InputPriceManager) InputPriceManager->sceneObject()->SetActive(true);
    Show(InputValueLog, true);
}

// Moves the card one way or the other: true gives it back to the customer, false takes it to the
// counter. Only the customer and the card are checked here; the tasks check the places.
void OrderManager::GiveCC(bool takingback) {
    CustomerMovement* customer = CurrentCustomer;
    if (!customer || !customer->CreditCard) {
        Log::Error("GiveCC: there is no customer card to move");
        return;
    }
    if (takingback)
        hearth::StartTask(
            ReturnCardTask(customer, customer->CreditCard, OwnerOf(customer->CreditCardTransform)));
    else
        hearth::StartTask(
            TakeCardTask(customer, customer->CreditCard, OwnerOf(CreditCardPos1), OwnerOf(CreditCardPos2)));
}

void OrderManager::OnOkBtn() {
    if (!InputPriceManager || !CurrentCustomer) {
        Log::Warning("OnOkBtn: no payment is being taken");
        return;
    }
    // The typed amount must match the total exactly. For a total of 24, both 23 and 25 bring the
    // warning and leave the keypad open for another try, with no sale recorded; 24 goes on.
    const int amount = InputPriceManager->_CurrentInputValue;
    if (amount != GrandTotalPrice) {
        SoundsManager::Play(&SoundsManager::warningSound);
        ShowMessage(PaymentWarning);
        return;
    }
    SoundsManager::Play(&SoundsManager::CashSound);
    // From here amount equals GrandTotalPrice, so the day's record and the coins get the same
    // figure.
    RecordDaySale(amount);
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(amount);
    InputPriceManager->sceneObject()->SetActive(false);
    Show(InputValueLog, false);
    ShowMessage(PaymentSuccessfull);
    StartSequence(PaymentCo());
}

// Finishes a paid order in two halves: stock and card before the wait, then customer, kitchen and
// counter after it. CurrentCustomer has to stay set through the first half because GiveCC reads
// it.
hearth::Sequence OrderManager::PaymentCo() {
    OrderUpdated = false;
    DeductStockForOrder();
    Show(GrandTotalTitle, false);
    // Kept in a local so that the customer served after the wait is the one who paid.
    CustomerMovement* customer = CurrentCustomer;
    // This clears the customer's Idle flag; ReturnCardTask, started by the next line, sets it
    // again once the card is put away.
    if (customer) customer->GiveCreditCardAnim();
    GiveCC(true);
    co_await hearth::WaitForSeconds(kServeDelay);
    if (CustSpawner && customer) CustSpawner->CustomerServed(customer->sceneObject());
    for (OrderedProductUI* row : OrderedMenuProducts)
        if (row) row->sceneObject()->SetActive(false);
    // Chance, not the customer, decides whether the order counts as eaten in.
    const bool dineIn = hearth::Random::Range(0, 2) == 1;
    if (OrderQueueManager::Instance) OrderQueueManager::Instance->AddDelivery(CurrentOrderedProducts, dineIn);
    // Set since ProceedToCheckOut, this flag covers the whole exchange up to this point.
    takingPayment = false;
    ShowCounterButtons();
    // With no customer, OnOkBtn and ProceedToCheckOut both refuse until another one is set.
    CurrentCustomer = nullptr;
    // A payment counts either towards the tutorial or towards the checkout quest, not both.
    if (GameManager::InTutorial()) {
        ++TotalcusCountForTut;
        ReportTutorialPayment();
    } else {
        CountCheckOutQuest();
    }
}

}  // namespace Hearthline
