/*
 * Checks how day time turns into clock text and how colour gradients are sampled between and
 * beyond their keys.
 */
#include <gtest/gtest.h>

#include "game/days/ColorGradient.hpp"
#include "game/days/DayNightCycle.hpp"

using namespace Hearthline;

TEST(DayClock, TimeOfDayReadsAsATwelveHourClock) {
    // Fifteen units make an hour, starting at 7 AM: 160 / 15 is 10 h 40 min, so 05:40 PM. Minutes
    // are cut, not rounded.
    struct Case {
        float t;
        const char* text;
    } cases[] = {
        {0.0f, "07:00 AM"},  {7.5f, "07:30 AM"},   {74.9f, "11:59 AM"},  {75.0f, "12:00 PM"},
        {90.0f, "01:00 PM"}, {160.0f, "05:40 PM"}, {179.9f, "06:59 PM"}, {180.0f, "07:00 PM"},
    };
    for (const Case& c : cases) EXPECT_EQ(DayNightCycle::ClockText(c.t), c.text) << c.t;
}

TEST(DayClock, GradientsBlendBetweenKeysAndHoldAtTheEnds) {
    ColorGradient g{{{0.2f, {0, 0, 0, 1}}, {0.6f, {1, 0.5f, 0, 1}}}};
    auto near = [](glm::vec4 a, glm::vec4 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-5f)));
    };
    EXPECT_TRUE(near(g.Evaluate(0.0f), {0, 0, 0, 1}));
    // 0.4 is halfway between the keys at 0.2 and 0.6.
    EXPECT_TRUE(near(g.Evaluate(0.4f), {0.5f, 0.25f, 0, 1}));
    EXPECT_TRUE(near(g.Evaluate(1.0f), {1, 0.5f, 0, 1}));
    // A gradient without keys gives opaque white.
    EXPECT_EQ(ColorGradient{}.Evaluate(0.5f), glm::vec4(1.0f));
}
