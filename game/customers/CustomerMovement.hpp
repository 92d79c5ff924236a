#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class Animator;
class NavMeshAgent;
class SceneObject;
class Transform;
}  // namespace hearth

namespace Hearthline {

class Alpha_ObjectPooler;
class CustomerSpawner;

// The customer agent: walks the customer over the walkable mesh to the
// places the spawner and the checkout give it, notices arrival, drives the
// customer's animations, reports at the cash counter, sits and eats, and
// goes back to the pool at the exit.
class CustomerMovement : public hearth::Behaviour<CustomerMovement> {
public:
    static constexpr float kWalkSpeed = 1.5f;
    // Squared speed at most, to count as standing.
    static constexpr float kArrivalSqrSpeed = 0.01f;
    static constexpr float kSeatDrop = 0.6f;
    static constexpr float kWaitBeforeEating = 2.0f;
    static constexpr float kEatingTime = 25.0f;
    static constexpr float kWaitBeforeShrug = 2.0f;
    static constexpr float kShrugTime = 4.0f;

    hearth::NavMeshAgent* navAgent = nullptr;
    // Set by the spawner (either queue).
    hearth::Transform* queuePosition = nullptr;
    // The cash-counter place: checkout-queue place 0.
    hearth::Transform* CheckOutqueuePos = nullptr;
    // Where the customer appeared; also its way out.
    hearth::Transform* spawnPoint = nullptr;
    hearth::Transform* sittingPosition = nullptr;
    hearth::Transform* TrayPos = nullptr;
    bool isAtQueuePosition = false;
    // The customer is leaving, walking to spawnPoint.
    bool isAtSpawnPoint = false;
    // Seated at its chair, sitting or eating.
    bool isAtSittingPosition = false;
    hearth::Animator* animator = nullptr;
    hearth::SceneObject* CreditCard = nullptr;
    // Holders used by the checkout: where a bag is first taken, where the
    // card is held, where a bag and a tray are carried.
    hearth::Transform* HandTransform = nullptr;
    hearth::Transform* CreditCardTransform = nullptr;
    hearth::Transform* BagTransform = nullptr;
    hearth::Transform* TrayTransform = nullptr;
    Alpha_ObjectPooler* _objectPooler = nullptr;
    CustomerSpawner* _customerSpawner = nullptr;
    // What the customer received at the counter; kept until the next visit.
    hearth::SceneObject* Bag = nullptr;
    hearth::SceneObject* Tray = nullptr;
    hearth::SceneObject* HandBurger = nullptr;
    // Reached the counter and reported, once per visit.
    bool AtCheckOutCounter = false;

    // A new visit: returns what the last one left behind and clears the flags.
    void InitializeCus(Alpha_ObjectPooler* objectPooler, CustomerSpawner* customerSpawner);
    void MoveToQueuePosition();
    void SetQueuePosition(hearth::Transform* newQueuePosition);
    void SetSpawnPoint(hearth::Transform* newSpawnPoint);
    // Claims a chair and walks to it; with none free, walks out with the tray.
    void MoveToSittingPosition();
    void ReturnToSpawnPoint();
    // Leaves without buying: a shrug, then out; the queue steps forward.
    void LeaveQueue();
    void GiveCreditCardAnim();

    void Update() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    bool HasArrived() const;
    void ArriveAtQueuePosition();
    void SitDown();
    hearth::Sequence EatCo();
    hearth::Sequence LeaveQueueCo();
};

}  // namespace Hearthline
