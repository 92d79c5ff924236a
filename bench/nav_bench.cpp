// Navigation costs: building the shop-sized mesh, and one crowd update
// against the number of walking agents.
// Targets: build < 20 ms for 20 m x 20 m with 30 obstacles; update < 0.2 ms at 50 agents.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"

using namespace hearth;

namespace {

// A 20 m square floor with 30 counters, tables and shelves of assorted sizes.
NavBuildInput ShopLevel() {
    NavBuildInput in;
    // The slab is centred at y = -0.1 and is 0.2 thick, so its top lies at y = 0, the height
    // RandomPoint uses.
    in.floors.push_back({{0, -0.1f, 0}, {20, 0.2f, 20}});
    // The fixed seed gives the same obstacles on every call, so both benchmarks work on one layout
    // and runs can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> size(0.5f, 1.6f), turn(0.0f, 3.14159f);
    for (int i = 0; i < 30; ++i) {
        // Six columns by five rows: i = 8 is column 2, row 1, at x = -1.6, z = -4. The last, i =
        // 29, lands at x = 8, z = 8.
        float x = -8.0f + (i % 6) * 3.2f, z = -8.0f + (i / 6) * 4.0f;
        glm::vec3 s{size(rng), 1.0f, size(rng)};
        in.obstacles.push_back({{x, 0.5f, z}, s, glm::angleAxis(turn(rng), glm::vec3(0, 1, 0))});
    }
    return in;
}

// Stays within 9 m of the centre on each axis, one metre inside the floor's edge. The point may
// still fall inside an obstacle.
glm::vec3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-9.0f, 9.0f);
    return {d(rng), 0, d(rng)};
}

void BM_BuildShopMesh(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& s = SceneManager::CreateEmptyScene("bench");
    NavBuildInput in = ShopLevel();
    NavMesh& mesh = s.GetSystem<NavMesh>();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(in));
    state.counters["polygons"] = mesh.polygonCount();
    Engine::Reset();
}
BENCHMARK(BM_BuildShopMesh)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& s = SceneManager::CreateEmptyScene("bench");
    NavMesh& mesh = s.GetSystem<NavMesh>();
    mesh.Build(ShopLevel());
    std::mt19937 rng(11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = s.CreateObject("agent");
        // A random point can lie under an obstacle, so the start is moved to the mesh before the
        // agent component is added.
        o->transform()->localPosition = mesh.ClosestPoint(RandomPoint(rng));
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    // FrameTick is called without an engine frame around it, so the step is set by hand.
    Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        // An agent with no path and none pending gets a new target, which keeps the crowd walking.
        // These requests are inside the timed loop and count towards the update's cost.
        for (auto* a : agents)
            if (!a->pathPending() && !a->hasPath()) a->SetDestination(RandomPoint(rng));
        mesh.FrameTick();
    }
    state.counters["agents"] = static_cast<double>(agents.size());
    Engine::Reset();
}
BENCHMARK(BM_CrowdUpdate)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
