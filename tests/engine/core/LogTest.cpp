#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

using namespace hearth;

// Debug lines are always captured (tests and the dump read them) but reach
// stderr only when the log is verbose.
TEST(LogTest, DebugLinesReachStderrOnlyWhenVerbose) {
    Log::ClearCapture();
    Log::SetEcho(true);
    for (bool verbose : {false, true}) {
        Log::SetVerbose(verbose);
        testing::internal::CaptureStderr();
        Log::Debug("coins {}", verbose ? 2 : 1);
        Log::Info("shown always");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("coins") != std::string::npos, verbose) << err;
        EXPECT_NE(err.find("shown always"), std::string::npos);
    }
    Log::SetVerbose(false);
    Log::SetEcho(false);
    EXPECT_EQ(Log::Count("coins "), 2);
    EXPECT_EQ(Log::Lines().front().level, LogLevel::Debug);
    EXPECT_STREQ(Log::LevelName(LogLevel::Debug), "debug");
}
