/*
 * Advances the shared clock, keeping real and scaled time apart.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

namespace hearth {

void Time::BeginFrame(double realDt) {
    realDt = std::max(0.0, realDt);
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(realDt);
    unscaledTime += realDt;
    // The cap applies before the scale: 0.5 real seconds at timeScale 2 give about 0.667. A
    // negative scale counts as zero.
    double scaled = std::min(realDt, static_cast<double>(maximumDeltaTime)) * std::max(0.0f, timeScale);
    deltaTime = static_cast<float>(scaled);
    time += scaled;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = 0;
    frameCount = 0;
}

}  // namespace hearth
