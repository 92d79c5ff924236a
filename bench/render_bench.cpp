// Frame cost of the sandbox scene in a 1280x720 window, vsync off: the median
// of 600 frames after a warm-up. Run it under Xvfb or SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "game/scenes/SandboxScene.hpp"

namespace {

// Returns false before any scene is registered or loaded when the window fails to open, so the
// caller has nothing to undo. The 60 frames keep loading and first-use costs out of the samples.
bool OpenSandbox() {
    hearth::WindowOptions options;
    options.vsync = false;
    if (!hearth::Window::Open(options)) return false;
    Hearthline::RegisterSandboxScene();
    hearth::SceneManager::LoadScene(Hearthline::kSandboxSceneIndex);
    hearth::Engine::RunFrames(60);
    return true;
}

// CPU time of every thread of the process: the software rasteriser's work,
// whatever else the machine is busy with.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's samples in order. p must lie in 0 to 1, and the
// index is cut down, not interpolated: with 600 samples, 0.5 gives index 299 and 0.9 gives 539.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void SandboxFrame(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    if (!OpenSandbox()) {
        state.SkipWithError("no window could be opened (no display?)");
        return;
    }
    hearth::Renderer::shadowsEnabled = state.range(0) != 0;
    // Lets the frames right after the shadow switch pass unmeasured.
    hearth::Engine::RunFrames(10);
    std::vector<double> frames, work;
    // Matches the 600 iterations registered below, so the vectors do not reallocate during the
    // loop.
    frames.reserve(600);
    work.reserve(600);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpu = ProcessCpuMs();
        hearth::Engine::Frame(1.0 / 60.0);
        // Called before either clock is read again, so the time spent here counts in both figures.
        hearth::Renderer::Finish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        work.push_back(ProcessCpuMs() - cpu);
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["cpu_all_threads_ms"] = Percentile(work, 0.5);
    state.counters["p90_ms"] = Percentile(frames, 0.9);
    // Draws and triangles describe the last frame only, unlike the percentiles above.
    state.counters["draws"] = hearth::Renderer::lastFrame().drawCalls;
    state.counters["triangles"] = hearth::Renderer::lastFrame().triangles;
    // The flag is global and outlives this run, so it goes back on for whatever runs next.
    hearth::Renderer::shadowsEnabled = true;
    hearth::Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::Window::Close();
}

}  // namespace

BENCHMARK(SandboxFrame)->Arg(1)->Arg(0)->ArgName("shadows")->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
