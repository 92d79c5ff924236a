// The shop world: how long building it takes (objects, meshes and the walkable
// mesh, headless), and the frame cost in a 1280x720 window with vsync off
// (median and 90th percentile of the frames after a warm-up, and the CPU time
// of every thread, the software rasteriser's included): the preview scene (the
// world alone), and the busy shop: open, doors swinging, ten customers in and
// around it, the chef at work and the player walking past the counter, with
// the sun held still and with the day clock turning it.
// The window cases need a display: run them under Xvfb or
// SDL_VIDEODRIVER=offscreen. Target: busy shop median <= 8.3 ms, p90 <= 11 ms
// with LP_NUM_THREADS=4.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/scenes/ShopWorld.hpp"
#include "game/shop/GameManager.hpp"

namespace {

void BuildWorld(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    nlohmann::ordered_json layout = Hearthline::LoadShopLayout();
    size_t objects = 0, renderers = 0;
    for (auto _ : state) {
        hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("shop");
        Hearthline::ShopWorld world = Hearthline::BuildShopWorld(scene, layout);
        benchmark::DoNotOptimize(world.navMeshBuilt);
        objects = scene.objects().size();
        renderers = scene.FindObjectsOfType<hearth::MeshRenderer>(true).size();
        state.PauseTiming();
        hearth::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["renderers"] = static_cast<double>(renderers);
}
BENCHMARK(BuildWorld)->Unit(benchmark::kMillisecond);

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// CPU time of every thread of the process.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool OpenWindow(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    hearth::WindowOptions options;
    options.vsync = false;
    if (hearth::Window::Open(options)) return true;
    state.SkipWithError("no window could be opened (no display?)");
    return false;
}

// Times each frame, `between` running first (outside the timing).
template <typename Between>
void TimeFrames(benchmark::State& state, Between between) {
    std::vector<double> frames, work;
    for (auto _ : state) {
        between();
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ProcessCpuMs();
        hearth::Engine::Frame(1.0 / 60.0);
        hearth::Renderer::Finish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        work.push_back(ProcessCpuMs() - cpu);
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p90_ms"] = Percentile(frames, 0.9);
    state.counters["cpu_all_threads_ms"] = Percentile(work, 0.5);
    state.counters["draws"] = hearth::Renderer::lastFrame().drawCalls;
    state.counters["triangles"] = hearth::Renderer::lastFrame().triangles;
}

void CloseWindow() {
    hearth::Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::Window::Close();
}

void PreviewFrame(benchmark::State& state) {
    if (!OpenWindow(state)) return;
    Hearthline::RegisterShopPreviewScene();
    hearth::SceneManager::LoadScene(Hearthline::kShopPreviewScene);
    hearth::Engine::RunFrames(30);
    TimeFrames(state, [] {});
    CloseWindow();
}
BENCHMARK(PreviewFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

hearth::SceneObject* Find(const char* name) {
    return hearth::SceneManager::GetActiveScene()->Find(name, true);
}

// A continued game with three machines stocked, the shop open and ten
// customers coming fast; returns the spawner once all ten are in the scene.
Hearthline::CustomerSpawner* OpenBusyShop() {
    using namespace Hearthline;
    hearth::AudioSystem::Start(false);
    hearth::Settings::SetBool("net.requireConnection", false);  // no network here
    hearth::Random::InitState(5);
    hearth::PlayerPrefs::DeleteAll();
    for (auto [key, value] : {std::pair{"TutorialPlayed", 1},
                              {"firstTimeUpdate", 1},
                              {"Equipment0", 1},
                              {"Equipment1", 1},
                              {"Equipment2", 1},
                              {"Item0", 100000},
                              {"Item1", 100000},
                              {"Item2", 100000},
                              {"Item3", 100000},
                              {"ItemCrntPrice0", 12},
                              {"ItemCrntPrice1", 5},
                              {"ItemCrntPrice2", 9},
                              {"ItemCrntPrice3", 7}})
        hearth::PlayerPrefs::SetInt(key, value);
    RegisterShopScene();
    hearth::SceneManager::LoadScene(kShopSceneIndex);
    hearth::Engine::RunFrames(3);
    CustomerSpawner* spawner = OrderManager::Instance ? OrderManager::Instance->CustSpawner : nullptr;
    if (!spawner || !GameManager::Instance) return nullptr;
    spawner->maxCustomers = 10;
    spawner->minSpawnTime = spawner->maxSpawnTime = 0.3f;
    GameManager::Instance->ToogleShop();
    for (int frames = 0; frames < 60 * 30 && spawner->totalCustomersCount < 10; ++frames)
        hearth::Engine::Frame(1.0 / 60.0);
    return spawner->totalCustomersCount >= 10 ? spawner : nullptr;
}

// The player walks to and fro in front of the counter, so the camera follows
// and the doors keep opening for the customers.
void BusyShopFrame(benchmark::State& state) {
    if (!OpenWindow(state)) return;
    Hearthline::CustomerSpawner* spawner = OpenBusyShop();
    hearth::SceneObject* counter = Find("CashCounter");
    Hearthline::GameManager* game = Hearthline::GameManager::Instance;
    if (!spawner || !counter || !game || !game->crntPlayer) {
        state.SkipWithError("the busy shop could not be set up");
        CloseWindow();
        return;
    }
    // Halfway between the counter and the door: the queue, the doors and the kitchen in view.
    auto* trigger = counter->GetComponent<hearth::Collider>();
    const glm::vec3 door = counter->transform()->position() - glm::vec3(0.0f, 0.0f, 1.5f);
    const glm::vec3 at = trigger ? glm::mix(trigger->worldShape().center, door, 0.5f) : door;
    // Orders for three machines queued, so the chef walks between them while the frames run.
    if (auto* kitchen = Hearthline::OrderQueueManager::Instance)
        for (int i = 0; i < 4; ++i) kitchen->AddDelivery({0, 1, 2}, false);
    game->crntPlayer->transform()->SetPosition(at);
    hearth::Engine::RunSeconds(10.0);  // the customers walk in and queue
    // Mid-morning, the sun held (arg 0) or turning as in a one-minute day (arg 1),
    // so the shadow map follows a moving light: the two medians give its cost.
    if (Hearthline::DayNightCycle* day = game->daynightCycle) {
        day->timeOfDay = 40.0f;
        day->dayLengthInSeconds = state.range(0) ? 60.0f : 1e9f;
    }
    int frame = 0;
    TimeFrames(state, [&] {
        const float side = std::sin(static_cast<float>(frame++) / 90.0f) * 3.0f;
        game->crntPlayer->transform()->SetPosition({at.x + side, 0.0f, at.z});
    });
    state.counters["customers"] = spawner->totalCustomersCount;
    // To see what was measured: BENCH_SCREENSHOT=busy.png.
    if (const char* png = std::getenv("BENCH_SCREENSHOT")) {
        hearth::Window::RequestScreenshot(png);
        hearth::Engine::Frame(1.0 / 60.0);
    }
    hearth::PlayerPrefs::DeleteAll();
    CloseWindow();
    hearth::AudioSystem::Shutdown();
}
BENCHMARK(BusyShopFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->ArgName("sunMoves")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
