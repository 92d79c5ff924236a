/*
 * Drives a frame by taking the persistent scene and then the active one through its steps, with
 * registered hooks run at four points in between. Game time collects in an accumulator that
 * outlives the frame and is paid out in fixed ticks. Reset clears scenes, clock, input and the
 * accumulator, but leaves the hooks registered.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

namespace hearth {
namespace {

struct Hook {
    int id;
    Engine::Phase phase;
    std::function<void()> fn;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
int g_nextHook = 1;
double g_fixedAccumulator = 0;

// Runs the phase's hooks from a copy, so that a hook may add or remove hooks.
// The copy's storage is kept for the next phase (a nested frame makes its own).
void RunHooks(Engine::Phase phase) {
    static std::vector<Hook> spare;
    std::vector<Hook> hooks = std::move(spare);
    hooks.clear();
    for (const Hook& h : Hooks())
        if (h.phase == phase) hooks.push_back(h);
    for (auto& h : hooks) h.fn();
    hooks.clear();
    spare = std::move(hooks);
}

template <class F>
void ForScenes(F f) {
    f(SceneManager::PersistentScene());
    // Looked up again on each call, after the persistent scene has had its turn, and skipped when
    // there is no active scene.
    if (Scene* s = SceneManager::GetActiveScene()) f(*s);
}

}  // namespace

int Engine::AddHook(Phase phase, std::function<void()> fn) {
    Hooks().push_back({g_nextHook, phase, std::move(fn)});
    return g_nextHook++;
}

void Engine::RemoveHook(int id) {
    std::erase_if(Hooks(), [id](const Hook& h) { return h.id == id; });
}

void Engine::Frame(double realDt) {
    MainThread::Drain();
    SceneManager::Tick();
    RunHooks(Phase::FrameStart);
    Time::BeginFrame(realDt);
    // Ends the last frame's edges, so a press must be fed in after this, as the Input hooks below
    // can do, for GetKeyDown to report it this frame.
    Input::BeginFrame();
    RunHooks(Phase::Input);

    g_fixedAccumulator += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    // The extra tick leaves room for time carried over: a maximum of 0.25 and a step of 0.125 give
    // 2 + 1 = 3 ticks.
    const int maxTicks = static_cast<int>(std::ceil(Time::maximumDeltaTime / step)) + 1;
    // The small tolerance still ticks when rounding leaves the sum a hair short of a full step.
    for (int i = 0; i < maxTicks && g_fixedAccumulator + 1e-9 >= step; ++i) {
        g_fixedAccumulator -= step;
        ForScenes([](Scene& s) {
            s.RunPendingStarts();
            s.FixedUpdate();
            s.TickSystemsFixed();
        });
    }
    // Backlog beyond one step is dropped, so a slow frame does not burden the following ones.
    g_fixedAccumulator = std::min(g_fixedAccumulator, step);

    ForScenes([](Scene& s) {
        s.RunPendingStarts();
        s.Update();
    });
    ForScenes([](Scene& s) { s.RunDelayedCalls(); });
    ForScenes([](Scene& s) { s.TickSequences(false); });
    SequenceRunner::Persistent().Tick(false);
    ForScenes([](Scene& s) { s.TickSystemsFrame(); });
    ForScenes([](Scene& s) { s.LateUpdate(); });
    RunHooks(Phase::Render);
    ForScenes([](Scene& s) { s.TickSequences(true); });
    SequenceRunner::Persistent().Tick(true);
    ForScenes([](Scene& s) { s.FlushDestroyed(); });
    RunHooks(Phase::FrameEnd);
}

void Engine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !Application::quitRequested; ++i) Frame(dt);
}

void Engine::RunSeconds(double seconds, double dt) {
    // Rounds up to whole frames: 1.1 seconds at 0.25 run 5. The subtraction keeps a quotient that
    // rounds just above a whole number from adding a frame.
    RunFrames(static_cast<int>(std::ceil(seconds / dt - 1e-9)), dt);
}

void Engine::Reset() {
    SceneManager::UnloadAll();
    SequenceRunner::Persistent().Clear();
    // Queued work is run here, not discarded, and it runs after the scenes have been unloaded.
    MainThread::Drain();
    Time::Reset();
    Input::Reset();
    g_fixedAccumulator = 0;
    Application::quitRequested = false;
}

}  // namespace hearth
