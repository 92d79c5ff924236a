#pragma once
#include <string>

#include "game/days/ColorGradient.hpp"

namespace Hearthline {

// The authored values of the shop day (content/day_cycle.json).
struct DayTuning {
    float dayLengthInMinutes = 5.0f;
    ColorGradient lightColor;
    ColorGradient skyboxColor;
    float newDayBarDelay = 2.0f;
    float newDayBarSeconds = 10.0f;

    // A missing or bad file keeps the defaults (white light and sky) with an error line.
    static DayTuning Load(const std::string& path);
    // content/day_cycle.json.
    static DayTuning Authored();
};

}  // namespace Hearthline
