// Frame cost of animation: character state machines, looping authored tweens
// and code-driven tweens.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"

using namespace hearth;

namespace {

// Customers whose speed flips every frame, so transitions are taken constantly.
void BM_FrameAnimators(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& s = SceneManager::CreateEmptyScene("bench");
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = s.CreateObject("c" + std::to_string(i))->AddComponent<Animator>();
        a->controller = AnimatorControllers::Customer();
        animators.push_back(a);
    }
    // These frames run outside the timed loop, so whatever the new components do in their first
    // frames stays out of the figure.
    Engine::RunFrames(2);
    bool walk = false;
    for (auto _ : state) {
        walk = !walk;
        // Setting the parameter is part of the timed work. The value alternates between 1.5 and 0
        // on successive frames.
        for (auto* a : animators) a->SetFloat("Speed", walk ? 1.5f : 0.0f);
        Engine::Frame(1.0 / 60.0);
    }
    // The library may call this function several times with different iteration counts. Each call
    // builds its own scene, so it has to be torn down here, after timing has ended.
    Engine::Reset();
}
BENCHMARK(BM_FrameAnimators)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_FrameLoopingTweenAnimations(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& s = SceneManager::CreateEmptyScene("bench");
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = s.CreateObject("t" + std::to_string(i))->AddComponent<TweenAnimation>();
        a->type = TweenAnimationType::LocalRotate;
        a->to = {0, 360, 0};
        // Endless looping keeps all the tweens running however many iterations the library picks;
        // a finite count would let later frames measure an idle scene.
        a->loops = -1;
    }
    Engine::RunFrames(2);
    for (auto _ : state) Engine::Frame(1.0 / 60.0);
    Engine::Reset();
}
BENCHMARK(BM_FrameLoopingTweenAnimations)->Arg(500)->Unit(benchmark::kMicrosecond);

// Code tweens that are replaced as they finish, as card and tray hand-overs do.
void BM_FrameCodeTweens(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& s = SceneManager::CreateEmptyScene("bench");
    std::vector<Transform*> targets;
    for (int i = 0; i < state.range(0); ++i)
        targets.push_back(s.CreateObject("m" + std::to_string(i))->transform());
    int frame = 0;
    for (auto _ : state) {
        // At 60 frames a second, 0.5 s is 30 frames, so new tweens start at frames 0, 30, 60 and
        // so on, about when the previous ones end. With 500 targets that is 1000 tweens at once,
        // and their creation is timed too, averaged over the frames between.
        if (frame++ % 30 == 0)
            for (auto* t : targets) {
                Tweens::LocalMove(t, {1, 0, 0}, 0.5f);
                Tweens::LocalRotate(t, glm::vec3(0, 90, 0), 0.5f);
            }
        Engine::Frame(1.0 / 60.0);
    }
    Engine::Reset();
}
BENCHMARK(BM_FrameCodeTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
