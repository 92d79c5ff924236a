/*
 * Moves the chef through two kinds of work, both built as short sequences that wait for the walk
 * to end and then act. Kitchen work loops over orderQueue: ProcessNextOrder takes a machine,
 * CheckArrival waits, PerformAction works it and calls ProcessNextOrder again, until the queue is
 * empty. Delivery runs from Deliver through HandleDelivery to GiveBag, which passes the bag or
 * tray to the checkout. Both share one agent and animator, and _isDelivering keeps the end of
 * kitchen work from sending the chef to idle during a delivery.
 */
#include "game/kitchen/ChefManager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/kitchen/EquipmentAnimManager.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/ProductCatalog.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::SceneObject;
using hearth::Transform;
using Kind = Alpha_ObjectPooler::ObjTypes;

namespace {

// A walk the crowd cannot plan still ends at its place, so an order is never
// stuck behind a chef that cannot get there.
void WalkTo(hearth::NavMeshAgent* agent, Transform* chef, const Transform* place) {
    if (!agent || !place) return;
    if (agent->SetDestination(place->position())) return;
    Log::Warning("ChefManager: no walkable way to '{}'; the chef is put there", place->sceneObject()->name);
    // The transform and the agent are both put at the place, so they agree on where the chef
    // stands.
    agent->ResetPath();
    chef->SetPosition(place->position());
    agent->Warp(place->position());
}

// Gives null for an index out of range or an empty slot. PerformAction then skips the machine's
// animation but keeps its waits, so the queue still moves on.
EquipmentAnimManager* Machine(int index) {
    const GameManager* gm = GameManager::Instance;
    if (!gm || index < 0 || size_t(index) >= gm->KitchenEquips.size() || !gm->KitchenEquips[size_t(index)])
        return nullptr;
    return gm->KitchenEquips[size_t(index)]->GetComponent<EquipmentAnimManager>();
}

}  // namespace

void ChefManager::Awake() {
    PublishState();
}

int ChefManager::GetMachineId(int productId) {
    return ProductCatalog::Get().MachineOf(productId);
}

void ChefManager::ActivateMachines(const std::vector<int>& productIds) {
    for (int product : productIds) TryAddMachineIndex(GetMachineId(product));
    // Machines 2, 0, 2 become the queue 2, 0, and the chef sets off for 2. If work is already
    // under way, the new entries are just left in the queue, since PerformAction comes back for
    // them.
    if (!isProcessingOrder) ProcessNextOrder();
}

void ChefManager::TryAddMachineIndex(int Index) {
    if (Index < 0) {
        Log::Warning("ChefManager: an ordered product has no kitchen machine; it is skipped");
        return;
    }
    // Only waiting machines are compared; the one being worked has already left the queue and can
    // be queued again.
    if (std::find(orderQueue.begin(), orderQueue.end(), Index) == orderQueue.end())
        orderQueue.push_back(Index);
}

void ChefManager::ProcessNextOrder() {
    if (orderQueue.empty()) {
        isProcessingOrder = false;
        // An idle walk during a delivery would replace the agent's destination and pull the chef
        // away from the counter.
        if (!_isDelivering) MoveToIdlePosition();
        return;
    }
    isProcessingOrder = true;
    const int m = orderQueue.front();
    orderQueue.pop_front();
    Transform* spot = size_t(m) < EquipsPos.size() ? EquipsPos[size_t(m)] : nullptr;
    if (!spot) Log::Warning("ChefManager: no place to stand at machine {}; it is worked from here", m);
    WalkTo(agent, transform(), spot);
    if (animator) animator->SetBool("Walk", true);
    StartSequence(CheckArrival(m));
}

bool ChefManager::Arrived() const {
    // The remaining distance counts only once no path is pending. Without an agent the chef has
    // arrived at once, so the sequences waiting on this go on instead of hanging.
    return !agent || (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance);
}

void ChefManager::Face(const Transform* place) {
    if (!place) return;
    hearth::Tweens::Rotate(transform(), place->rotation(), kTurnSeconds);
}

void ChefManager::SetWalk(bool walk, bool trayWalk) {
    if (!animator) return;
    animator->SetBool("Walk", walk);
    animator->SetBool("TrayWalk", trayWalk);
}

hearth::Sequence ChefManager::CheckArrival(int machineId) {
    while (!Arrived()) co_await hearth::NextFrame();
    Face(size_t(machineId) < EquipsPos.size() ? EquipsPos[size_t(machineId)] : nullptr);
    if (agent) agent->ResetPath();
    if (animator) animator->SetBool("Walk", false);
    co_await PerformAction(machineId);
}

// A machine takes 4 seconds after arrival: 1 until it starts, then 3 of work before the next one
// is taken.
hearth::Sequence ChefManager::PerformAction(int machineId) {
    if (animator) animator->SetTrigger("Push");
    co_await hearth::WaitForSeconds(kPushToStart);
    if (EquipmentAnimManager* machine = Machine(machineId)) machine->PlayAnim();
    co_await hearth::WaitForSeconds(kWorkSeconds);
    ProcessNextOrder();
}

void ChefManager::MoveToIdlePosition() {
    if (!idlePosition) return;
    WalkTo(agent, transform(), idlePosition);
    if (animator) animator->SetBool("Walk", true);
    StartSequence(CheckIdleArrival());
}

hearth::Sequence ChefManager::CheckIdleArrival() {
    while (!Arrived()) co_await hearth::NextFrame();
    Face(idlePosition);
    if (agent) agent->ResetPath();
    if (animator) animator->SetBool("Walk", false);
}

void ChefManager::DeliverTakeAwayBagToCustomer() {
    Deliver(false);
}

void ChefManager::DeliverDineInToCustomer() {
    Deliver(true);
}

void ChefManager::Deliver(bool dine) {
    if (!deliveryPosition) return;
    _isDelivering = true;
    Alpha_ObjectPooler* pooler = Alpha_ObjectPooler::Instance;
    newBag = pooler ? pooler->SpawnCus(dine ? Kind::Tray : Kind::Bag, glm::vec3(0.0f), glm::vec3(0.0f),
                                       dine ? TrayTransForm : HandTransform)
                    : nullptr;
    // With nothing to carry, the walk and the handover still run, so the order is not stuck in the
    // kitchen.
    if (!newBag)
        Log::Error("ChefManager: no {} to carry; the order goes out without one", dine ? "tray" : "bag");
    WalkTo(agent, transform(), deliveryPosition);
    SetWalk(!dine, dine);
    StartSequence(HandleDelivery(dine));
}

hearth::Sequence ChefManager::HandleDelivery(bool isDine) {
    while (!Arrived()) co_await hearth::NextFrame();
    Face(deliveryPosition);
    if (agent) agent->ResetPath();
    SetWalk(false, false);
    // GiveBag runs alongside the wait below: it takes 1.6 seconds for a bag (0.6 + 1.0) and 1.0
    // for a tray, so _isDelivering is cleared before the 3 seconds are up and the next order is
    // asked for.
    GiveShopingBag(isDine);
    co_await hearth::WaitForSeconds(kNextOrderDelay);
    if (OrderQueueManager::Instance) OrderQueueManager::Instance->StartDirectDelivery();
}

void ChefManager::GiveShopingBag(bool _isdine) {
    Transform* spot = OrderManager::Instance ? OrderManager::Instance->ShopingBagPos : nullptr;
    StartSequence(GiveBag(spot, _isdine));
}

hearth::Sequence ChefManager::GiveBag(Transform* Targettransform, bool _IsDine) {
    if (!_IsDine) {
        if (animator) animator->SetTrigger("Give");
        co_await hearth::WaitForSeconds(kGiveGesture);
    }
    // Kept in a local because newBag can be set again during the wait below; the last line clears
    // newBag only if it still holds this one.
    SceneObject* carried = newBag;
    if (carried && Targettransform) {
        // Reparented first, so the zero position and identity rotation of the tweens mean the
        // counter spot itself. Their 0.5 seconds end inside the 1.0 second wait.
        carried->transform()->SetParent(Targettransform, true);
        hearth::Tweens::LocalMove(carried->transform(), glm::vec3(0.0f), kSetDownSeconds);
        hearth::Tweens::LocalRotate(carried->transform(), glm::quat(1, 0, 0, 0), kSetDownSeconds);
    }
    co_await hearth::WaitForSeconds(kHandOverDelay);
    _isDelivering = false;
    if (OrderManager::Instance) {
        OrderManager::Instance->GrabShopingBag(carried, _IsDine);
    } else if (carried && Alpha_ObjectPooler::Instance) {
        Log::Error("ChefManager: no checkout to take the order; the {} goes back to its pool",
                   _IsDine ? "tray" : "bag");
        Alpha_ObjectPooler::Instance->ReturnObjToPool(_IsDine ? Kind::Tray : Kind::Bag, carried);
    }
    if (newBag == carried) newBag = nullptr;
}

void ChefManager::RemapReferences(const hearth::CloneMap& map) {
    map.FixAll(EquipsPos);
    idlePosition = map.Fix(idlePosition);
    deliveryPosition = map.Fix(deliveryPosition);
    agent = map.Fix(agent);
    animator = map.Fix(animator);
    HandTransform = map.Fix(HandTransform);
    TrayTransForm = map.Fix(TrayTransForm);
}

void ChefManager::PublishState() {
    // A second call keeps the first registration.
    if (state_.IsSet()) return;
    state_.Set([this](nlohmann::ordered_json& state) {
        state["ChefManager.orderQueue"] = std::vector<int>(orderQueue.begin(), orderQueue.end());
        state["ChefManager.isProcessingOrder"] = isProcessingOrder;
        state["ChefManager._isDelivering"] = _isDelivering;
        state["ChefManager.newBag"] =
            newBag ? nlohmann::ordered_json(newBag->name) : nlohmann::ordered_json();
        state["ChefManager.animatorState"] = animator ? animator->state() : "";
        const glm::vec3 at = transform()->position();
        state["ChefManager.position"] = {at.x, at.y, at.z};
    });
}

}  // namespace Hearthline
