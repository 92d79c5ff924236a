#pragma once
#include <cstdint>

namespace hearth {

// The frame clock. The engine loop advances it once a frame; game code reads it.
struct Time {
    static inline float deltaTime = 0;          // scaled, capped at maximumDeltaTime
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline uint64_t frameCount = 0;

    // Starts a new frame whose real length is realDt seconds.
    static void BeginFrame(double realDt);
    static void Reset();
};

}  // namespace hearth
