/*
 * Runs a loop that takes customers from the pool into the checkout queue, passes the head on to
 * the second queue, and from there sends it to a chair or the exit. A customer's index in its
 * queue vector decides its place, so after a removal the rest are sent to their new places through
 * SendToQueuePlace. totalCustomersCount covers both queues and limits the loop, which ends once
 * CanSpawnCustomer turns false and then has to be started again through SpawnCustomers. Start
 * sizes the second-queue flags, so it must run before a customer can be served.
 */
#include "game/customers/CustomerSpawner.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/ProductCatalog.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::SceneObject;
using hearth::Transform;

// Null customers and objects without a CustomerMovement are skipped, so the update loops need no
// checks of their own. The place is null when a queue has no places, and is handed on as it is.
void SendToQueuePlace(SceneObject* customer, Transform* place) {
    auto* agent = customer ? customer->GetComponent<CustomerMovement>() : nullptr;
    if (!agent) return;
    agent->queuePosition = place;
    agent->isAtQueuePosition = false;
    agent->MoveToQueuePosition();
}

void CustomerSpawner::Awake() {
    PublishState();
}

void CustomerSpawner::Start() {
    // Until this has run there are no flags, and CustomerServed finds no place to move anyone to,
    // so it comes before spawning starts.
    secondQueueOccupied.assign(secondQueuePositions.size(), false);
    if (queuePositions.size() < size_t(maxCustomers) || secondQueuePositions.size() < size_t(maxCustomers))
        Log::Warning(
            "CustomerSpawner: {} checkout and {} second-queue places for up to {} customers; each queue "
            "needs at least as many places as customers",
            queuePositions.size(), secondQueuePositions.size(), maxCustomers);
    SpawnCustomers();
}

void CustomerSpawner::OnDisable() {
    // Disabling the component alone does not stop its sequences: stop the loop here, so
    // enabling it again and spawning starts one loop, not a second.
    if (spawnLoop_) StopSequence(spawnLoop_);
    // A stopped loop never reaches the resets at its own end. Were isSpawning left true,
    // SpawnCustomers would return early from then on.
    spawnLoop_ = 0;
    isSpawning = false;
}

void CustomerSpawner::Update() {
    if (!hearth::Application::isDevBuild) return;
    using hearth::Input;
    using hearth::KeyCode;
    if (Input::GetKeyDown(KeyCode::Q) && !customers.empty()) CustomerServed(customers.front());
    if (Input::GetKeyDown(KeyCode::R) && !secondQueueCustomers.empty())
        ServeSecondQueueCustomer(secondQueueCustomers.front());
    (void)Input::GetKeyDown(KeyCode::L);
}

bool CustomerSpawner::IsDayTime() const {
    return daynightManager == nullptr || daynightManager->isDayTime;
}

// Without a GameManager nobody spawns. The count is compared before the new customer is added:
// with maxCustomers 5, a count of 4 still lets a fifth in.
bool CustomerSpawner::CanSpawnCustomer() const {
    const GameManager* gm = GameManager::Instance;
    return totalCustomersCount < maxCustomers && gm && gm->isShopOpen && IsDayTime() && SpawnCus;
}

bool CustomerSpawner::HaveStock() {
    return ProductCatalog::Get().HasCustomerStock();
}

void CustomerSpawner::SpawnCustomers() {
    if (isSpawning) return;
    // Checked before isSpawning is set, so a call on a disabled spawner leaves no flag behind that
    // would block a later start.
    if (!isActiveAndEnabled()) return;
    isSpawning = true;
    spawnLoop_ = StartSequence(SpawnCustomersCo());
}

hearth::Sequence CustomerSpawner::SpawnCustomersCo() {
    // The wait keeps the loop from ending before SpawnCustomers has stored its id; otherwise the
    // reset of spawnLoop_ below could be overwritten with the id of a finished sequence.
    co_await hearth::NextFrame();
    while (CanSpawnCustomer()) {
        co_await hearth::WaitForSeconds(hearth::Random::Range(minSpawnTime, maxSpawnTime));
        SpawnCustomer();
    }
    isSpawning = false;
    spawnLoop_ = 0;
}

void CustomerSpawner::SpawnCustomer() {
    // The loop made its check before a wait of some seconds, in which the shop may have closed or
    // night fallen, so it is repeated here. Lack of stock only skips this customer: the loop goes
    // on and tries again after the next wait.
    if (!CanSpawnCustomer() || !HaveStock()) return;
    if (!ObjectPooler || spawnPoints.empty() || queuePositions.empty()) {
        Log::Error("CustomerSpawner: no {} to spawn a customer with", !ObjectPooler         ? "object pooler"
                                                                      : spawnPoints.empty() ? "spawn point"
                                                                                            : "queue place");
        return;
    }
    Transform* point = spawnPoints[size_t(hearth::Random::Range(0, int(spawnPoints.size())))];
    SceneObject* customer = ObjectPooler->SpawnCus(Alpha_ObjectPooler::ObjTypes::Customer, point->position(),
                                                   point->eulerAngles(), nullptr);
    auto* agent = customer ? customer->GetComponent<CustomerMovement>() : nullptr;
    if (!agent) {
        Log::Error("CustomerSpawner: the customer pool gave no customer agent");
        // The object goes back to the pool, and neither the count nor the queue has been touched
        // yet, so a failed spawn takes up no room.
        if (customer) ObjectPooler->ReturnObjToPool(Alpha_ObjectPooler::ObjTypes::Customer, customer);
        return;
    }
    // The name follows the agent's index in the pool, not the order of arrival: the agent at index
    // 0 is "Customer1" each time it is reused.
    for (size_t i = 0; i < ObjectPooler->TotalCustomers.size(); ++i)
        if (ObjectPooler->TotalCustomers[i] == agent) customer->name = "Customer" + std::to_string(i + 1);

    agent->SetEnabled(true);
    if (agent->navAgent) agent->navAgent->SetEnabled(true);
    ++totalCustomersCount;
    customers.push_back(customer);
    // The customer is already in the vector, so the third in line gets index 2. With too few
    // places the index is cut to the last one, where customers then share a place.
    size_t place = customers.size() - 1;
    if (place >= queuePositions.size()) {
        Log::Error(
            "CustomerSpawner: no checkout-queue place {} (there are {}); the customer waits at the last",
            place, queuePositions.size());
        place = queuePositions.size() - 1;
    }
    SendToQueuePlace(customer, queuePositions[place]);
    agent->spawnPoint = point;
    agent->CheckOutqueuePos = queuePositions[0];
    agent->InitializeCus(ObjectPooler, this);

    // The count goes up only in the tutorial, as the && stops before the increment otherwise. The
    // sixth customer clears SpawnCus, which ends the loop at its next check. Because the test is
    // for equality, setting SpawnCus again later lets customers past the sixth come in.
    if (GameManager::InTutorial() && ++TotalcusCountForTut == kTutorialCustomers) SpawnCus = false;
}

// Sends the whole queue again, including customers whose place has not changed. Indexes past the
// end share the last place: with 5 places, index 6 is sent to place 4.
void CustomerSpawner::UpdateQueuePositions() {
    for (size_t i = 0; i < customers.size(); ++i)
        SendToQueuePlace(customers[i], queuePositions.empty()
                                           ? nullptr
                                           : queuePositions[std::min(i, queuePositions.size() - 1)]);
}

void CustomerSpawner::UpdateSecondQueuePositions() {
    for (size_t i = 0; i < secondQueueCustomers.size(); ++i)
        SendToQueuePlace(secondQueueCustomers[i],
                         secondQueuePositions.empty()
                             ? nullptr
                             : secondQueuePositions[std::min(i, secondQueuePositions.size() - 1)]);
}

void CustomerSpawner::CustomerServed(SceneObject* customer) {
    // Only the checkout head can move on. For another customer, or with the second-queue places
    // all taken, the queue keeps its order and is merely sent to its places again.
    if (!customers.empty() && customers.front() == customer) {
        // Occupied flags fill from the front, so the first free index equals the number already
        // waiting. With two waiting, the flags at 0 and 1 are set, and this customer gets place 2
        // and becomes third in secondQueueCustomers.
        for (size_t i = 0; i < secondQueueOccupied.size(); ++i) {
            if (secondQueueOccupied[i]) continue;
            SendToQueuePlace(customer, secondQueuePositions[i]);
            secondQueueOccupied[i] = true;
            customers.erase(customers.begin());
            secondQueueCustomers.push_back(customer);
            break;
        }
    }
    UpdateQueuePositions();
}

// Call it once, for a customer still in a queue: the count drops before the lookup, whether or not
// the customer is found.
void CustomerSpawner::CustomerLeft(SceneObject* customer) {
    --totalCustomersCount;
    if (auto it = std::find(customers.begin(), customers.end(), customer); it != customers.end()) {
        customers.erase(it);
        UpdateQueuePositions();
    } else if (auto w = std::find(secondQueueCustomers.begin(), secondQueueCustomers.end(), customer);
               w != secondQueueCustomers.end()) {
        // Only a development key moves a customer on during its shrug.
        secondQueueCustomers.erase(w);
        // Those behind step forward, so it is the last used place that becomes free, not the one
        // the customer stood at.
        if (secondQueueCustomers.size() < secondQueueOccupied.size())
            secondQueueOccupied[secondQueueCustomers.size()] = false;
        UpdateSecondQueuePositions();
    }
}

void CustomerSpawner::ServeSecondQueueCustomer(SceneObject* customer) {
    ServeSecondQueueHead(customer, false);
}

void CustomerSpawner::ServeSecondQueueCustomerDineIn(SceneObject* customer) {
    ServeSecondQueueHead(customer, true);
}

// Ignores anyone but the head. The customer stops counting towards maxCustomers here, while it may
// still be walking out or eating, so a new one can come in meanwhile.
void CustomerSpawner::ServeSecondQueueHead(SceneObject* customer, bool dineIn) {
    if (secondQueueCustomers.empty() || secondQueueCustomers.front() != customer) return;
    if (auto* agent = customer->GetComponent<CustomerMovement>()) {
        if (dineIn)
            agent->MoveToSittingPosition();
        else
            agent->ReturnToSpawnPoint();
    }
    secondQueueCustomers.erase(secondQueueCustomers.begin());
    --totalCustomersCount;
    // The size is already the reduced one. With three waiting, the head leaves, the size is 2 and
    // place 2 is freed, while the other two move to places 0 and 1.
    if (secondQueueCustomers.size() < secondQueueOccupied.size())
        secondQueueOccupied[secondQueueCustomers.size()] = false;
    UpdateSecondQueuePositions();
    // The loop ends when the queues are full, so the room just made has to start it again. If it
    // still runs, this does nothing.
    SpawnCustomers();
}

void CustomerSpawner::RemapReferences(const hearth::CloneMap& map) {
    map.FixAll(queuePositions);
    map.FixAll(secondQueuePositions);
    map.FixAll(spawnPoints);
}

namespace {

nlohmann::ordered_json Names(const std::vector<SceneObject*>& list) {
    auto names = nlohmann::ordered_json::array();
    for (const SceneObject* o : list) names.push_back(o ? o->name : "");
    return names;
}

// Gives -1 for a place outside the list, which is how the published state shows that a customer is
// not in that queue.
int PlaceIndex(const std::vector<Transform*>& places, const Transform* t) {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i] == t) return int(i);
    return -1;
}

}  // namespace

void CustomerSpawner::PublishState() {
    if (state_.IsSet()) return;
    // The callback reads the fields when it is called, so the state is current rather than a copy
    // from Awake.
    state_.Set([this](nlohmann::ordered_json& state) {
        state["CustomerSpawner.totalCustomersCount"] = totalCustomersCount;
        state["CustomerSpawner.customers"] = Names(customers);
        state["CustomerSpawner.secondQueueCustomers"] = Names(secondQueueCustomers);
        state["CustomerSpawner.secondQueueOccupied"] = secondQueueOccupied;
        state["CustomerSpawner.isSpawning"] = isSpawning;
        state["CustomerSpawner.SpawnCus"] = SpawnCus;
        state["CustomerSpawner.maxCustomers"] = maxCustomers;
        state["CustomerSpawner.TotalcusCountForTut"] = TotalcusCountForTut;
        auto active = nlohmann::ordered_json::array();
        if (ObjectPooler)
            for (const CustomerMovement* c : ObjectPooler->TotalCustomers) {
                // Customers resting in the pool are inactive and left out.
                if (!c || !c->sceneObject()->activeInHierarchy()) continue;
                nlohmann::ordered_json one;
                one["name"] = c->sceneObject()->name;
                one["queuePlace"] = PlaceIndex(queuePositions, c->queuePosition);
                one["secondQueuePlace"] = PlaceIndex(secondQueuePositions, c->queuePosition);
                one["isAtQueuePosition"] = c->isAtQueuePosition;
                one["AtCheckOutCounter"] = c->AtCheckOutCounter;
                one["isAtSpawnPoint"] = c->isAtSpawnPoint;
                one["isAtSittingPosition"] = c->isAtSittingPosition;
                one["hasBag"] = c->Bag != nullptr;
                one["hasTray"] = c->Tray != nullptr;
                one["animatorState"] = c->animator ? c->animator->state() : "";
                active.push_back(std::move(one));
            }
        state["CustomerMovement.active"] = std::move(active);
    });
}

}  // namespace Hearthline
