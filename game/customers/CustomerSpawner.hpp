#pragma once
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"

namespace hearth {
class SceneObject;
class Transform;
}  // namespace hearth

namespace Hearthline {

class Alpha_ObjectPooler;
class DayNightCycle;

// Brings customers in while the shop is open by day and keeps them in two
// queues: the checkout queue (head at the cash counter) and the second queue
// of customers who have paid and wait for their food (head at the pick-up
// place). It only hands out places; the customer agent does the walking.
class CustomerSpawner : public hearth::Behaviour<CustomerSpawner> {
public:
    Alpha_ObjectPooler* ObjectPooler = nullptr;
    // Index 0 is the place at the cash counter.
    std::vector<hearth::Transform*> queuePositions;
    // Index 0 is the pick-up place.
    std::vector<hearth::Transform*> secondQueuePositions;
    // Where customers appear and where they leave.
    std::vector<hearth::Transform*> spawnPoints;
    float minSpawnTime = 1.0f;
    float maxSpawnTime = 5.0f;
    // Most customers in the two queues together. Each queue needs at least
    // this many places.
    int maxCustomers = 5;
    int totalCustomersCount = 0;
    // Head first.
    std::vector<hearth::SceneObject*> customers;
    std::vector<hearth::SceneObject*> secondQueueCustomers;
    // One per second-queue place; made when the spawner first runs.
    std::vector<bool> secondQueueOccupied;
    // Without a day clock it is always day.
    DayNightCycle* daynightManager = nullptr;
    bool SpawnCus = false;
    // Customers spawned during the tutorial; never reset.
    int TotalcusCountForTut = 0;
    bool isSpawning = false;

    static constexpr int kTutorialCustomers = 6;

    // Starts the spawn loop unless it runs already.
    void SpawnCustomers();
    // The checkout head has paid: it moves to the first free second-queue place.
    void CustomerServed(hearth::SceneObject* customer);
    // The head of the second queue leaves with its bag.
    void ServeSecondQueueCustomer(hearth::SceneObject* customer);
    // The head of the second queue goes to a chair with its tray.
    void ServeSecondQueueCustomerDineIn(hearth::SceneObject* customer);
    // A customer leaves without buying: it leaves whichever queue holds it
    // (by identity), and the queue steps forward.
    void CustomerLeft(hearth::SceneObject* customer);
    void UpdateQueuePositions();
    void UpdateSecondQueuePositions();

    bool CanSpawnCustomer() const;
    static bool HaveStock();
    bool IsDayTime() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Disabling or deactivating stops the spawn loop.
    void OnDisable() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    hearth::Sequence SpawnCustomersCo();
    void SpawnCustomer();
    void ServeSecondQueueHead(hearth::SceneObject* customer, bool dineIn);
    void PublishState();

    hearth::automation::StateSlot state_;
    int spawnLoop_ = 0;
};

// Sends a customer to a place: set the place, clear the arrived flag, walk.
void SendToQueuePlace(hearth::SceneObject* customer, hearth::Transform* place);

}  // namespace Hearthline
