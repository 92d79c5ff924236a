// The front end's budgets: a cold start of the executable to the splash's
// first frame, and the main menu's frame at 1280x720. Run under Xvfb or with
// SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "game/scenes/MainMenuScene.hpp"

extern char** environ;

namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One run of the game that stops after its first frame, the splash's: from
// the exec to the process's exit, so it also counts the shutdown.
void ColdStartToSplash(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("cold-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string data = (dir / "data").string();
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    std::filesystem::create_directories(dir / "cache");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> runs;
    for (auto _ : state) {
        std::string exe = HEARTH_GAME_EXE, a1 = "--data-dir", a3 = "--frames", a4 = "1";
        std::string dataArg = data;
        char* argv[] = {exe.data(), a1.data(), dataArg.data(), a3.data(), a4.data(), nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("the game could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        runs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not exit cleanly (no display?)");
            break;
        }
    }
    state.counters["median_ms"] = Percentile(runs, 0.5);
    state.counters["max_ms"] = Percentile(runs, 1.0);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CACHE_HOME");
    std::filesystem::remove_all(dir);
}

void MenuFrame(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    hearth::WindowOptions options;
    options.vsync = false;
    if (!hearth::Window::Open(options)) {
        state.SkipWithError("no window could be opened (no display?)");
        return;
    }
    hearth::PlayerPrefs::DeleteAll();
    Hearthline::RegisterMainMenuScene();
    hearth::SceneManager::LoadScene(Hearthline::kMainMenuSceneIndex);
    hearth::Engine::RunFrames(60);
    std::vector<double> frames, work;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuMs();
        hearth::Engine::Frame(1.0 / 60.0);
        hearth::Renderer::Finish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        work.push_back(ThreadCpuMs() - cpu);
    }
    // The game thread's own work: the menu's logic, layout and draw lists. The
    // wall time adds the software rasteriser's threads, which a GPU takes over.
    state.counters["game_thread_ms"] = Percentile(work, 0.5);
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p90_ms"] = Percentile(frames, 0.9);
    hearth::Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::PlayerPrefs::DeleteAll();
    hearth::Window::Close();
}

}  // namespace

BENCHMARK(ColdStartToSplash)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
