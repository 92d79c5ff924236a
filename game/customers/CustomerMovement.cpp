/*
 * Walks a customer from the queue to the counter, on to a chair and out again. Other code sets the
 * goals through SetQueuePosition, MoveToSittingPosition or LeaveQueue; Update then polls the nav
 * agent and, on arrival, reports to the counter, sits down or returns the customer to its pool.
 * Flags record which arrivals are already handled, so each one acts once. isAtSpawnPoint is set
 * when the customer sets off for the exit, not when it gets there. Since customers are reused,
 * InitializeCus has to clear the state of the previous visit.
 */
#include "game/customers/CustomerMovement.hpp"

#include <glm/gtx/norm.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/customers/SittingManager.hpp"
#include "game/shop/GameManager.hpp"

namespace Hearthline {

using hearth::Log;
using Kind = Alpha_ObjectPooler::ObjTypes;

namespace {

constexpr float kTurnSeconds = 0.3f;

}  // namespace

void CustomerMovement::InitializeCus(Alpha_ObjectPooler* objectPooler, CustomerSpawner* customerSpawner) {
    // Things still held go back through the old _objectPooler, so this must come before the new
    // one is stored below.
    if (Bag) {
        if (_objectPooler) _objectPooler->ReturnObjToPool(Kind::Bag, Bag);
        Bag = nullptr;
    }
    if (Tray) {
        if (_objectPooler) _objectPooler->ReturnObjToPool(Kind::Tray, Tray);
        Tray = nullptr;
    }
    if (HandBurger) HandBurger->SetActive(false);
    _objectPooler = objectPooler;
    _customerSpawner = customerSpawner;
    if (animator) animator->SetBool("Idle", false);
    if (CreditCard) CreditCard->SetActive(false);
    // A chair left over from the last visit would make Update treat the next stop as an arrival at
    // it.
    sittingPosition = nullptr;
    AtCheckOutCounter = false;
    isAtQueuePosition = false;
    isAtSpawnPoint = false;
    isAtSittingPosition = false;
}

void CustomerMovement::MoveToQueuePosition() {
    if (!queuePosition) return;
    if (navAgent) navAgent->SetDestination(queuePosition->position());
    if (animator) animator->SetFloat("Speed", kWalkSpeed);
}

void CustomerMovement::SetQueuePosition(hearth::Transform* newQueuePosition) {
    queuePosition = newQueuePosition;
    // Cleared so that Update watches for arrival again, even if the customer already stood at an
    // earlier place.
    isAtQueuePosition = false;
    MoveToQueuePosition();
}

void CustomerMovement::SetSpawnPoint(hearth::Transform* newSpawnPoint) {
    spawnPoint = newSpawnPoint;
}

void CustomerMovement::Update() {
    // Sets the destination anew on every update until arrival, so a queue place that moves is
    // still followed.
    if (queuePosition && !isAtQueuePosition) MoveToQueuePosition();
    if (!navAgent) return;
    // Arrival is asked only of a customer on its way to a place or a chair.
    const bool going = (queuePosition && !isAtQueuePosition) || sittingPosition;
    // While a path is pending the remaining distance does not yet describe the new goal, so
    // arrival is not tested.
    if (going && !isAtSittingPosition && !navAgent->pathPending() && HasArrived()) {
        if (queuePosition && !isAtQueuePosition) ArriveAtQueuePosition();
        if (sittingPosition && !isAtSittingPosition) {
            // Set before SitDown so that the next update does not seat the customer again.
            isAtSittingPosition = true;
            if (animator) animator->SetBool("TrayWalk", false);
            SitDown();
        }
    }
    if (isAtSpawnPoint && navAgent->isActiveAndEnabled() && !navAgent->pathPending() &&
        navAgent->RemainingDistanceAtMost(navAgent->stoppingDistance)) {
        // Cleared at once, so the customer is handed back to the pool only once per visit.
        isAtSpawnPoint = false;
        if (_objectPooler) _objectPooler->ReturnObjToPool(Kind::Customer, sceneObject());
        navAgent->SetEnabled(false);
    }
}

bool CustomerMovement::HasArrived() const {
    if (!navAgent->isActiveAndEnabled()) return false;
    if (!navAgent->RemainingDistanceAtMost(navAgent->stoppingDistance)) return false;
    // Being close is not enough: the agent must also have no path left or have nearly stopped. The
    // limit is a squared speed, matching length2; a speed of 0.1 would compare as 0.01.
    return !navAgent->hasPath() || glm::length2(navAgent->velocity()) <= kArrivalSqrSpeed;
}

void CustomerMovement::ArriveAtQueuePosition() {
    isAtQueuePosition = true;
    if (animator) animator->SetFloat("Speed", 0.0f);
    hearth::Tweens::Rotate(transform(), queuePosition->rotation(), kTurnSeconds);
    // AtCheckOutCounter lets the order be raised once per visit: if the same place is set again,
    // the customer turns and stops but UpdateCusOrder is not repeated until InitializeCus clears
    // the flag.
    if (queuePosition == CheckOutqueuePos && !AtCheckOutCounter) {
        AtCheckOutCounter = true;
        Log::Debug("UpdateCusOrder2");
        if (OrderManager::Instance) OrderManager::Instance->UpdateCusOrder();
    }
}

void CustomerMovement::MoveToSittingPosition() {
    // Without a SittingManager both places are null, which leads to the same branch as having no
    // free chair.
    auto [chair, trayPlace] = SittingManager::Instance
                                  ? SittingManager::Instance->GetAvailableSittingPosition()
                                  : std::pair<hearth::Transform*, hearth::Transform*>{};
    sittingPosition = chair;
    TrayPos = trayPlace;
    isAtSittingPosition = false;
    if (sittingPosition) {
        if (navAgent) navAgent->SetDestination(sittingPosition->position());
        if (animator) animator->SetBool("TrayWalk", true);
    } else {
        Log::Warning("Sitting position is null.");
        // The customer then leaves with any Tray still held; InitializeCus returns it before the
        // next visit.
        ReturnToSpawnPoint();
    }
}

void CustomerMovement::SitDown() {
    if (!sittingPosition) {
        Log::Warning("Sitting position is null. Cannot sit down.");
        return;
    }
    // An enabled agent would move the transform itself and fight the placement below. EatCo
    // switches it on again.
    if (navAgent) navAgent->SetEnabled(false);
    if (animator) animator->SetTrigger("Sit");
    // The turn started on arrival in the queue could still be running and would overwrite the
    // seat's rotation.
    hearth::Tweens::Kill(transform());
    // Lowers the body below the chair's marker: with a drop of 0.4, a marker at height 0.9 puts
    // the customer at 0.5.
    transform()->SetPosition(sittingPosition->position() + glm::vec3(0.0f, -kSeatDrop, 0.0f));
    transform()->SetRotation(sittingPosition->rotation());
    if (Tray && TrayPos) {
        hearth::Tweens::Kill(Tray->transform());
        // Detached from the customer, so the tray stays at its place while the body is animated.
        Tray->transform()->SetParent(nullptr);
        Tray->transform()->SetPosition(TrayPos->position());
        Tray->transform()->SetRotation(TrayPos->rotation());
    }
    StartSequence(EatCo());
    glm::vec3 at = sittingPosition->position();
    Log::Debug("{} is sitting at ({:.2f}, {:.2f}, {:.2f})", sceneObject()->name, at.x, at.y, at.z);
}

hearth::Sequence CustomerMovement::EatCo() {
    co_await hearth::WaitForSeconds(kWaitBeforeEating);
    if (animator) animator->SetBool("Play", true);
    if (HandBurger) HandBurger->SetActive(true);
    co_await hearth::WaitForSeconds(kEatingTime);
    // Uses sittingPosition to name the chair, so it has to come before the pointer is cleared.
    if (SittingManager::Instance) SittingManager::Instance->ReleaseSittingPosition(sittingPosition);
    // Done with the chair: arriving at the exit must not count as arriving at it again.
    sittingPosition = nullptr;
    TrayPos = nullptr;
    if (HandBurger) HandBurger->SetActive(false);
    // Switched on before ReturnToSpawnPoint below, which gives the agent its way out.
    if (navAgent) navAgent->SetEnabled(true);
    if (animator) {
        animator->SetBool("Play", false);
        animator->SetTrigger("Leave");
    }
    isAtSittingPosition = false;
    if (Tray) {
        if (_objectPooler) _objectPooler->ReturnObjToPool(Kind::Tray, Tray);
        Tray = nullptr;
    }
    ReturnToSpawnPoint();
}

void CustomerMovement::ReturnToSpawnPoint() {
    // Without a spawn point the leaving flag is not set either, so the customer stays where it is
    // and Update does not pool it.
    if (!spawnPoint) return;
    if (navAgent) navAgent->SetDestination(spawnPoint->position());
    if (animator) animator->SetFloat("Speed", kWalkSpeed);
    isAtSpawnPoint = true;
}

void CustomerMovement::LeaveQueue() {
    StartSequence(LeaveQueueCo());
}

// The customer waits, shrugs and only then walks off. The spawner is told before the end of the
// day is checked, so the check comes after this departure is known.
hearth::Sequence CustomerMovement::LeaveQueueCo() {
    co_await hearth::WaitForSeconds(kWaitBeforeShrug);
    if (animator) animator->SetTrigger("Expensive");
    co_await hearth::WaitForSeconds(kShrugTime);
    ReturnToSpawnPoint();
    if (CustomerSpawner* spawner = _customerSpawner) spawner->CustomerLeft(sceneObject());
    // The last customer of the night may leave this way: the day can end now.
    if (GameManager::Instance) GameManager::Instance->CheckEndDay();
}

// Serves both halves of the exchange, offering the card and taking it back. Idle is cleared before
// the trigger, and the card tasks set it again when the card has finished moving.
void CustomerMovement::GiveCreditCardAnim() {
    if (animator) animator->SetBool("Idle", false);
    if (CreditCard) CreditCard->SetActive(true);
    if (animator) animator->SetTrigger("Give");
}

// Covers the references to the customer's own parts. Places such as queuePosition and spawnPoint
// are left out; their setters supply them.
void CustomerMovement::RemapReferences(const hearth::CloneMap& map) {
    navAgent = map.Fix(navAgent);
    animator = map.Fix(animator);
    CreditCard = map.Fix(CreditCard);
    HandTransform = map.Fix(HandTransform);
    CreditCardTransform = map.Fix(CreditCardTransform);
    BagTransform = map.Fix(BagTransform);
    TrayTransform = map.Fix(TrayTransform);
    HandBurger = map.Fix(HandBurger);
}

}  // namespace Hearthline
