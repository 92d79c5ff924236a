// The shop scene's frame, headless, with customers in the queues.
// Targets: one Engine::Frame with five customers queued < 0.1 ms of game
// logic; with 200 customers (and a place in the queue for each) <= 1 ms, and
// the cost linear in the customers: 50, 100, 200 and 400 are measured, and
// the time per customer should stay flat (scripts/bench prints it).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Settings.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/shop/GameManager.hpp"

using namespace Hearthline;
using hearth::Engine;

namespace {

constexpr double kStep = 1.0 / 60.0;

// A continued game with fries in stock, the shop open and customers coming fast.
CustomerSpawner* OpenBusyShop(int maxCustomers) {
    hearth::Log::SetEcho(false);
    hearth::AudioSystem::Start(false);
    // No connection here: the gate would stop the clock behind its panel.
    hearth::Settings::SetBool("net.requireConnection", false);
    hearth::Random::InitState(3);
    hearth::PlayerPrefs::DeleteAll();
    for (auto [key, value] : {std::pair{"TutorialPlayed", 1},
                              {"firstTimeUpdate", 1},
                              {"Equipment0", 1},
                              {"Item0", 100000},
                              {"ItemCrntPrice0", 12}})
        hearth::PlayerPrefs::SetInt(key, value);
    hearth::SceneManager::ClearRegistry();
    RegisterShopScene();
    hearth::SceneManager::LoadScene(kShopSceneIndex);
    Engine::RunFrames(3);
    // A day that outlasts the run: at 7 PM the shop would close and serve no more.
    for (auto* day : hearth::SceneManager::GetActiveScene()->FindObjectsOfType<DayNightCycle>())
        day->dayLengthInSeconds = 1e6f;
    CustomerSpawner* spawner = OrderManager::Instance ? OrderManager::Instance->CustSpawner : nullptr;
    if (!spawner || !GameManager::Instance) return nullptr;
    spawner->maxCustomers = maxCustomers;
    spawner->minSpawnTime = spawner->maxSpawnTime = 0.05f;
    GameManager::Instance->ToogleShop();
    return spawner;
}

// More places in rows along the pavement, so that a long queue has one each.
void AddQueuePlaces(CustomerSpawner& spawner, int count) {
    hearth::Scene& scene = *hearth::SceneManager::GetActiveScene();
    for (int i = 0; int(spawner.queuePositions.size()) < count; ++i) {
        hearth::Transform* t = scene.CreateObject("BenchQueue" + std::to_string(i))->transform();
        const int row = i / 40, col = i % 40;
        t->localPosition = glm::vec3(-19.5f + float(col), 0.0f, -3.9f + 0.7f * float(row % 5));
        spawner.queuePositions.push_back(t);
    }
    spawner.secondQueuePositions = spawner.queuePositions;
    spawner.secondQueueOccupied.assign(spawner.secondQueuePositions.size(), false);
}

bool AllStanding(const CustomerSpawner& spawner) {
    for (auto* c : spawner.customers)
        if (!c->GetComponent<CustomerMovement>()->isAtQueuePosition) return false;
    return true;
}

void Finish() {
    Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::PlayerPrefs::DeleteAll();
    hearth::AudioSystem::Shutdown();
}

void BM_ShopFrameFiveQueued(benchmark::State& state) {
    CustomerSpawner* spawner = OpenBusyShop(5);
    if (!spawner) return state.SkipWithError("the shop scene has no customer spawner");
    for (int frames = 0; frames < 60 * 120 && !(spawner->totalCustomersCount == 5 && AllStanding(*spawner));
         ++frames)
        Engine::Frame(kStep);
    state.counters["customers"] = spawner->totalCustomersCount;
    state.counters["standing"] = AllStanding(*spawner);
    for (auto _ : state) Engine::Frame(kStep);
    Finish();
}
BENCHMARK(BM_ShopFrameFiveQueued)->Unit(benchmark::kMicrosecond);

void BM_ShopFrameCustomers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CustomerSpawner* spawner = OpenBusyShop(count);
    if (!spawner) return state.SkipWithError("the shop scene has no customer spawner");
    AddQueuePlaces(*spawner, count);
    for (int frames = 0; frames < 60 * 90 && spawner->totalCustomersCount < count; ++frames)
        Engine::Frame(kStep);
    state.counters["customers"] = spawner->totalCustomersCount;
    for (auto _ : state) Engine::Frame(kStep);
    int standing = 0;
    for (auto* c : spawner->customers) standing += c->GetComponent<CustomerMovement>()->isAtQueuePosition;
    state.counters["standing"] = standing;
    Finish();
}
BENCHMARK(BM_ShopFrameCustomers)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
