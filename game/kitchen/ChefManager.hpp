#pragma once
#include <deque>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"

namespace hearth {
class Animator;
class NavMeshAgent;
class SceneObject;
class Transform;
}  // namespace hearth

namespace Hearthline {

// The chef: for each order the kitchen starts, walks in turn to the machines
// its products need, presses each and sets it working; when the order is
// ready, carries a pooled bag or tray to the counter, sets it down for the
// checkout to hand over, and three seconds after reaching the counter asks
// the kitchen for the next order. With nothing to do it walks to its idle
// spot.
class ChefManager : public hearth::Behaviour<ChefManager> {
public:
    // By machine index: where the chef stands to work it, and its facing there.
    std::vector<hearth::Transform*> EquipsPos;
    // Optional: without it the chef stays where its work ended.
    hearth::Transform* idlePosition = nullptr;
    // Optional: without it ready orders are not brought.
    hearth::Transform* deliveryPosition = nullptr;
    hearth::NavMeshAgent* agent = nullptr;
    hearth::Animator* animator = nullptr;
    // Where a carried bag hangs, and where a carried tray sits.
    hearth::Transform* HandTransform = nullptr;
    hearth::Transform* TrayTransForm = nullptr;
    // Machines still to visit, each at most once.
    std::deque<int> orderQueue;
    bool isProcessingOrder = false;
    // The bag or tray being carried.
    hearth::SceneObject* newBag = nullptr;
    // Bringing an order to the counter, until it is handed to the checkout.
    bool _isDelivering = false;

    static constexpr double kPushToStart = 1.0;
    static constexpr double kWorkSeconds = 3.0;
    static constexpr double kGiveGesture = 0.6;
    static constexpr double kSetDownSeconds = 0.5;
    static constexpr double kHandOverDelay = 1.0;
    static constexpr double kNextOrderDelay = 3.0;
    static constexpr double kTurnSeconds = 0.25;

    // The machine index that cooks a product type, following the machines
    // that offer it at the counter; -1 for a type no machine makes.
    static int GetMachineId(int productId);

    // Queues the machines of an order's products; starts work if idle.
    void ActivateMachines(const std::vector<int>& productIds);
    void DeliverTakeAwayBagToCustomer();
    void DeliverDineInToCustomer();
    // Sets the carried bag or tray down on the counter spot.
    void GiveShopingBag(bool _isdine);

    void RemapReferences(const hearth::CloneMap& map) override;
    void Awake() override;

private:
    void TryAddMachineIndex(int Index);
    void ProcessNextOrder();
    void MoveToIdlePosition();
    void Deliver(bool dine);
    bool Arrived() const;
    void Face(const hearth::Transform* place);
    void SetWalk(bool walk, bool trayWalk);
    hearth::Sequence CheckArrival(int machineId);
    hearth::Sequence PerformAction(int machineId);
    hearth::Sequence CheckIdleArrival();
    hearth::Sequence HandleDelivery(bool isDine);
    hearth::Sequence GiveBag(hearth::Transform* Targettransform, bool _IsDine);
    void PublishState();

    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
