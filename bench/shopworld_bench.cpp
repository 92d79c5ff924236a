// The shop world: how long building it takes (objects, meshes and the walkable
// mesh, headless), and the frame cost of the preview scene in a 1280x720
// window with vsync off (median of the frames after a warm-up), with the sun
// still and with the day clock moving it. The window
// case needs a display: run it under Xvfb or SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/DayTuning.hpp"
#include "game/scenes/ShopWorld.hpp"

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

void PreviewFrame(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    hearth::WindowOptions options;
    options.vsync = false;
    if (!hearth::Window::Open(options)) {
        state.SkipWithError("no window could be opened (no display?)");
        return;
    }
    Hearthline::RegisterShopPreviewScene();
    hearth::SceneManager::LoadScene(Hearthline::kShopPreviewScene);
    hearth::Engine::RunFrames(30);
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        hearth::Engine::Frame(1.0 / 60.0);
        hearth::Renderer::Finish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p90_ms"] = Percentile(frames, 0.9);
    state.counters["draws"] = hearth::Renderer::lastFrame().drawCalls;
    state.counters["triangles"] = hearth::Renderer::lastFrame().triangles;
    hearth::Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::Window::Close();
}
BENCHMARK(PreviewFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same frame with the day clock turning the sun from mid-morning on (a
// 5-minute day), so the shadow map follows a moving light; compare its
// median with PreviewFrame's.
void PreviewFrameMovingSun(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    hearth::WindowOptions options;
    options.vsync = false;
    if (!hearth::Window::Open(options)) {
        state.SkipWithError("no window could be opened (no display?)");
        return;
    }
    Hearthline::RegisterShopPreviewScene();
    hearth::SceneManager::LoadScene(Hearthline::kShopPreviewScene);
    hearth::Scene* scene = hearth::SceneManager::GetActiveScene();
    auto* cycle = scene->CreateObject("DayNightCycle")->AddComponent<Hearthline::DayNightCycle>();
    const Hearthline::DayTuning tuning = Hearthline::DayTuning::Authored();
    cycle->directionalLight = hearth::Light::Sun();
    cycle->lightColor = tuning.lightColor;
    cycle->skyboxColor = tuning.skyboxColor;
    cycle->dayLengthInMinutes = tuning.dayLengthInMinutes;
    hearth::Engine::RunFrames(2);
    cycle->timeOfDay = 40.0f;
    hearth::Engine::RunFrames(30);
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        hearth::Engine::Frame(1.0 / 60.0);
        hearth::Renderer::Finish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p90_ms"] = Percentile(frames, 0.9);
    state.counters["timeOfDay"] = cycle->timeOfDay;
    hearth::Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::Window::Close();
}
BENCHMARK(PreviewFrameMovingSun)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
