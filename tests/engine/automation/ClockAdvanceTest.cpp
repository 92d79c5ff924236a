/*
 * Runs clock-advance script lines through a ScriptRunner, frame by frame, against a pinned wall
 * clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/DateTime.hpp"

using namespace hearth;
using namespace hearth::automation;

namespace {

TEST(ClockAdvance, MovesTheWallClockForwardAndRefusesBadHours) {
    Engine::Reset();
    SceneManager::CreateEmptyScene("Clock");
    DateTime start;
    ASSERT_TRUE(DateTime::FromParts(2026, 1, 31, 22, 0, 0, start));
    DateTime::SetTestNow(start);
    ScriptRunner runner;
    std::string error;
    // 22:00 on 31 January plus 25.5 hours is 23:30 on 1 February, so the step crosses both
    // midnight and the month's end. Zero hours is accepted and changes nothing.
    ASSERT_TRUE(runner.LoadText("clock-advance 25.5\nclock-advance 0\n", "c.txt", error)) << error;
    runner.Start();
    for (int f = 0; f < 10 && !runner.finished(); ++f) Engine::Frame(1.0 / 60.0);
    EXPECT_TRUE(runner.finished());
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(DateTime::Now().Format("yyyy/MM/dd HH:mm:ss"), "2026/02/01 23:30:00");
    runner.Stop();

    // Bad hours are refused when the script is loaded, before any line runs.
    for (const char* bad : {"clock-advance -3\n", "clock-advance soon\n", "clock-advance\n"}) {
        ScriptRunner check;
        EXPECT_FALSE(check.LoadText(bad, "c.txt", error)) << bad;
    }
    // The pinned time and the offset belong to the whole process and would otherwise carry over
    // into later tests.
    DateTime::ClearTestNow();
    DateTime::ResetClockOffset();
    Engine::Reset();
}

}  // namespace
