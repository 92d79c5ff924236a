// The cash counter, hand-over: the bag or tray the kitchen finished goes
// to the first waiting customer.
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/customers/SittingManager.hpp"
#include "game/kitchen/ChefManager.hpp"
#include "game/shop/GameManager.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::SceneObject;
using hearth::Transform;

namespace {

using Kind = Alpha_ObjectPooler::ObjTypes;

constexpr glm::vec3 kBagInHandOffset{0.0f, -0.25f, 0.0f};
// The identity rotation; glm's constructor takes w first.
const glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

// Hangs the item on the holder, then eases it to a position and no rotation in the holder's local
// space, which is why the reparenting comes first. Nothing here waits for the tweens, so callers
// time their next step themselves. A missing item or holder skips the move, and the hand-over goes
// on without it.
void CarryTo(SceneObject* item, Transform* holder, glm::vec3 localPosition) {
    if (!item || !holder) return;
    item->transform()->SetParent(holder, true);
    hearth::Tweens::LocalMove(item->transform(), localPosition, OrderManager::kCarryTween);
    hearth::Tweens::LocalRotate(item->transform(), kNoTurn, OrderManager::kCarryTween);
}

}  // namespace

void OrderManager::SpawnTakeAwayBag(bool _dineIn) {
    if (!chefManager) {
        Log::Error("SpawnTakeAwayBag: there is no chef to bring the order");
        return;
    }
    // A dine-in order falls back to a bag when no chair is free or there is no SittingManager to
    // ask.
    if (_dineIn && SittingManager::Instance && SittingManager::Instance->AreThereAvailableChairs())
        chefManager->DeliverDineInToCustomer();
    else
        chefManager->DeliverTakeAwayBagToCustomer();
}

void OrderManager::GrabShopingBag(SceneObject* currentBag, bool isDine) {
    SceneObject* head = CustSpawner && !CustSpawner->secondQueueCustomers.empty()
                            ? CustSpawner->secondQueueCustomers.front()
                            : nullptr;
    // Ends up null for an empty queue, a null entry at its head or a head without this component;
    // all three count as nobody waiting.
    CustomerMovement* customer = head ? head->GetComponent<CustomerMovement>() : nullptr;
    if (!customer) {
        Log::Warning("GrabShopingBag: nobody is waiting for this order; the {} goes back to its pool",
                     isDine ? "tray" : "bag");
        if (currentBag && Alpha_ObjectPooler::Instance)
            Alpha_ObjectPooler::Instance->ReturnObjToPool(isDine ? Kind::Tray : Kind::Bag, currentBag);
        return;
    }
    // AwaitngCus and the Tray or newBag member are filled before the sequence starts, because the
    // sequence takes its item from that member as its first step.
    AwaitngCus = customer;
    if (isDine) {
        Tray = currentBag;
        if (customer->animator) customer->animator->SetTrigger("IdleTray");
        StartSequence(TrayHandOverCo(customer, customer->TrayTransform));
    } else {
        newBag = currentBag;
        if (customer->animator) customer->animator->SetTrigger("PickUp");
        StartSequence(BagHandOverCo(customer, customer->HandTransform));
    }
}

hearth::Sequence OrderManager::TrayHandOverCo(CustomerMovement* customer, Transform* TrayTransform) {
    // A local copy, because another hand-over may replace the Tray member during the waits below.
    SceneObject* tray = Tray;
    customer->Tray = tray;
    co_await hearth::WaitForSeconds(kHoldDelay);
    CarryTo(tray, TrayTransform, glm::vec3(0.0f));
    if (CustSpawner) CustSpawner->ServeSecondQueueCustomerDineIn(customer->sceneObject());
    // Cleared only if it still names this customer; a later hand-over may already have put its own
    // there.
    if (AwaitngCus == customer) AwaitngCus = nullptr;
    co_await hearth::WaitForSeconds(kEndDayCheckDelay);
    FinishHandOver();
}

// Like the tray, but in two moves: into the hand, then to the customer's bag position. With the
// waits of 0.6, 1 and 2 seconds, FinishHandOver comes 3.6 seconds after the start, against 2.6 for
// a tray.
hearth::Sequence OrderManager::BagHandOverCo(CustomerMovement* customer, Transform* HandTransform) {
    SceneObject* bag = newBag;
    customer->Bag = bag;
    co_await hearth::WaitForSeconds(kHoldDelay);
    CarryTo(bag, HandTransform, kBagInHandOffset);
    // Longer than the half-second carry, so the bag rests in the hand for about half a second
    // before it moves on.
    co_await hearth::WaitForSeconds(kBagInHand);
    CarryTo(bag, customer->BagTransform, glm::vec3(0.0f));
    if (CustSpawner) CustSpawner->ServeSecondQueueCustomer(customer->sceneObject());
    if (AwaitngCus == customer) AwaitngCus = nullptr;
    co_await hearth::WaitForSeconds(kEndDayCheckDelay);
    FinishHandOver();
}

// The end-of-day check runs after each hand-over, while the counting below it applies to the
// tutorial alone.
void OrderManager::FinishHandOver() {
    if (GameManager::Instance) GameManager::Instance->CheckEndDay();
    if (!GameManager::InTutorial()) return;
    ++counter;
    if (counter >= kTutorialServings) StartTutorialNight();
}

}  // namespace Hearthline
