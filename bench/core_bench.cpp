// Frame cost of the engine core: objects with components, and running sequences.
#include <benchmark/benchmark.h>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

using namespace hearth;

namespace {

struct Spinner : Behaviour<Spinner> {
    float angle = 0;
    void Update() override { angle += Time::deltaTime; }
};
// Unlike Spinner, which touches only its own field, this one reaches its object's transform and
// changes it every frame, so that cost is included.
struct Mover : Behaviour<Mover> {
    void Update() override { transform()->localPosition.x += Time::deltaTime * 0.01f; }
};
// Overrides nothing, so it adds a component with no update work of its own.
struct Idle : Behaviour<Idle> {};

struct Waiter : Behaviour<Waiter> {
    int ticks = 0;
    // Never returns by itself; it stays suspended between ticks until the engine is reset.
    Sequence Loop(double period) {
        for (;;) {
            co_await WaitForSeconds(period);
            ++ticks;
        }
    }
};

void BM_FrameThousandObjects(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& s = SceneManager::CreateEmptyScene("bench");
    for (int i = 0; i < 1000; ++i) {
        auto* o = s.CreateObject("o" + std::to_string(i));
        o->AddComponent<Spinner>();
        o->AddComponent<Mover>();
        o->AddComponent<Idle>();
    }
    Engine::RunFrames(2);
    for (auto _ : state) Engine::Frame(1.0 / 60.0);
    Engine::Reset();
}
BENCHMARK(BM_FrameThousandObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameThousandSequences(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& s = SceneManager::CreateEmptyScene("bench");
    for (int i = 0; i < 1000; ++i) {
        auto* w = s.CreateObject("w" + std::to_string(i))->AddComponent<Waiter>();
        // Periods run from 0.05 s to 0.95 s in ten steps, about 3 to 57 frames. Wake-ups are thus
        // spread out, and a typical frame resumes some sequences while the others keep waiting.
        w->StartSequence(w->Loop(0.05 + (i % 10) * 0.1));
    }
    Engine::RunFrames(2);
    for (auto _ : state) Engine::Frame(1.0 / 60.0);
    Engine::Reset();
}
BENCHMARK(BM_FrameThousandSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
