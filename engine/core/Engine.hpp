#pragma once
#include <functional>

namespace hearth {

// The frame loop: dispatcher → scene loading → input → fixed ticks
// (FixedUpdate, physics) → Update → delayed calls → sequences → systems
// (tweens, crowd) → LateUpdate → render → end-of-frame waits → destroy queue.
class Engine {
public:
    enum class Phase { FrameStart, Input, Render, FrameEnd };
    static int AddHook(Phase phase, std::function<void()> fn);
    static void RemoveHook(int id);

    static void Frame(double realDt);
    // Fixed-step helpers for headless runs and tests.
    static void RunFrames(int frames, double dt = 1.0 / 60.0);
    static void RunSeconds(double seconds, double dt = 1.0 / 60.0);
    // Unloads every scene and resets the clock (between tests).
    static void Reset();
};

struct Application {
    static inline bool quitRequested = false;
    static inline bool isHeadless = true;
    static inline bool isDevBuild = false;
    static void Quit() { quitRequested = true; }
};

}  // namespace hearth
