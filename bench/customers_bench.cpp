// The shop scene's frame, headless, with customers in the queues.
// Targets: one Engine::Frame with five customers queued < 0.1 ms of game
// logic; with 200 customers (each standing in a place of its own) <= 1 ms,
// and the cost linear in the customers: 50, 100, 200 and 400 are measured,
// and the time per customer should stay flat (scripts/bench prints it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMesh.hpp"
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
CustomerSpawner* OpenBusyShop(int maxCustomers, float spawnSeconds = 0.05f) {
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
    spawner->minSpawnTime = spawner->maxSpawnTime = spawnSeconds;
    GameManager::Instance->ToogleShop();
    return spawner;
}

// A place of its own for every customer, as the game gives each one, as
// close together for a small crowd as for a large one. After the game's own
// queue: a block in the dining room, then rows along the pavement (400
// customers fit only shoulder to shoulder, in both). Customers all come in
// from one end of the street and the places fill from the far end, so that
// a newcomer walks past empty places to its own instead of pushing through
// those already standing: the dining room from its back corner, the street
// from its far end, each column from the outer rows to the walkway. The
// way in to the door is kept clear; places the mesh does not reach (under
// lamp posts, planters, benches) and places next to the game's queue are
// skipped. Returns whether there were enough.
bool AddQueuePlaces(CustomerSpawner& spawner, int count) {
    constexpr float kSpacing = 0.65f;  // shoulder to shoulder: the street holds no more
    hearth::Scene& scene = *hearth::SceneManager::GetActiveScene();
    auto& nav = scene.GetSystem<hearth::NavMesh>();
    if (spawner.spawnPoints.empty()) return false;
    hearth::Transform* entry = *std::min_element(
        spawner.spawnPoints.begin(), spawner.spawnPoints.end(),
        [](hearth::Transform* a, hearth::Transform* b) { return a->position().x < b->position().x; });
    spawner.spawnPoints = {entry};
    const std::vector<hearth::Transform*> own = spawner.queuePositions;
    auto add = [&](glm::vec3 at) {
        if (int(spawner.queuePositions.size()) >= count) return;
        glm::vec3 onMesh;
        if (!nav.SamplePosition(at, onMesh, 0.5f) || glm::distance(at, onMesh) > 0.02f) return;
        for (auto* t : own)
            if (glm::distance(t->position(), onMesh) < kSpacing) return;
        hearth::Transform* t =
            scene.CreateObject("BenchQueue" + std::to_string(spawner.queuePositions.size()))->transform();
        t->localPosition = onMesh;
        spawner.queuePositions.push_back(t);
    };
    std::vector<glm::vec3> room;
    for (float x = 2.6f; x < 9.3f; x += kSpacing)
        for (float z = 2.6f; z < 6.6f; z += kSpacing) room.emplace_back(x, 0.0f, z);
    std::sort(room.begin(), room.end(),
              [](glm::vec3 a, glm::vec3 b) { return glm::length(a) > glm::length(b); });
    for (glm::vec3 at : room) add(at);
    const float rows[] = {-0.9f, -1.55f, -4.15f, -3.5f, -2.85f, -2.2f};
    for (int k = 33; k >= -33; --k) {
        const float x = kSpacing * float(k);
        for (float z : rows)
            if (std::abs(x) >= 2.0f || z < -2.5f) add({x, 0.0f, z});
    }
    spawner.secondQueuePositions = spawner.queuePositions;
    spawner.secondQueueOccupied.assign(spawner.secondQueuePositions.size(), false);
    return int(spawner.queuePositions.size()) >= count;
}

// The measured frame, apart so that a profiler can count it alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*').
[[gnu::noinline]] void MeasuredFrame() {
    Engine::Frame(kStep);
}

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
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

int Standing(const CustomerSpawner& spawner) {
    int standing = 0;
    for (auto* c : spawner.customers) standing += c->GetComponent<CustomerMovement>()->isAtQueuePosition;
    return standing;
}

// The crowd is measured once it has come in and stands in its places, the
// queue's steady state: measuring while it still arrives would time a
// different phase for every size (a large crowd is still walking when a
// small one has long stood still).
void BM_ShopFrameCustomers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // One customer every 0.2 s: from a single entry they walk about 0.45 m apart.
    CustomerSpawner* spawner = OpenBusyShop(count, 0.2f);
    if (!spawner) return state.SkipWithError("the shop scene has no customer spawner");
    if (!AddQueuePlaces(*spawner, count)) {
        Finish();
        return state.SkipWithError("the street has too few places for this crowd");
    }
    int frames = 0;
    for (; frames < 60 * 180 && !(spawner->totalCustomersCount == count && AllStanding(*spawner)); ++frames)
        Engine::Frame(kStep);
    state.counters["customers"] = spawner->totalCustomersCount;
    state.counters["settled_after_s"] = frames * kStep;
    // Each frame's CPU time on this thread too: their median is what a busy
    // machine disturbs least (scripts/bench reports it).
    std::vector<double> frameUs;
    frameUs.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        const double start = ThreadCpuUs();
        MeasuredFrame();
        frameUs.push_back(ThreadCpuUs() - start);
    }
    std::nth_element(frameUs.begin(), frameUs.begin() + long(frameUs.size() / 2), frameUs.end());
    state.counters["median_us"] = frameUs.empty() ? 0.0 : frameUs[frameUs.size() / 2];
    state.counters["standing"] = Standing(*spawner);
    Finish();
}
// One run each, of ten seconds of game time: the crowd takes up to a minute to settle
// (three at most; those that never reach their places show in "standing").
BENCHMARK(BM_ShopFrameCustomers)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
