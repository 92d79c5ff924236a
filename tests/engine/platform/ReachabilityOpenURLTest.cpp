/*
 * Exercises two process-wide helpers: an online check that can be forced, and a URL opener that
 * starts a configurable program. Their state outlives a test, so each test puts back the forced
 * value, the settings or the opener it changed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/OpenURL.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"

using hearth::Log;
using hearth::Reachability;

TEST(ReachabilityTest, AForcedValueWinsOverTheSettingWhichWinsOverTheInterfaces) {
    // The interface answer depends on the machine, so it is read first and the setting is given
    // the opposite value.
    const bool fromInterfaces = Reachability::IsReachable();
    hearth::Settings::SetBool("net.reachable", !fromInterfaces);
    EXPECT_EQ(Reachability::IsReachable(), !fromInterfaces);
    // One of the two values always disagrees with the setting, which proves that forcing wins.
    for (bool forced : {false, true}) {
        Reachability::Force(forced);
        EXPECT_EQ(Reachability::IsReachable(), forced);
    }
    Reachability::Force(std::nullopt);
    hearth::Settings::Reset();
    EXPECT_EQ(Reachability::IsReachable(), fromInterfaces);
}

TEST(OpenURLTest, OnlyWebAddressesAreHandedToTheOpener) {
    // The program true exits at once with success, so accepted addresses open no browser.
    hearth::SetURLOpener("true");
    for (const char* bad : {
             "",
             "file:///etc/passwd",
             "ftp://example.com/x",
             "javascript:alert(1)",
             "--help",
             "http://",
             "https://example.com/a b",
             "https://example.com/\nsecond line",
             "httpx://example.com",
         }) {
        Log::ClearCapture();
        EXPECT_FALSE(hearth::OpenURL(bad)) << bad;
        EXPECT_TRUE(Log::Contains("OpenURL: refused")) << bad;
    }
    Log::ClearCapture();
    EXPECT_TRUE(hearth::OpenURL("https://play.example.com/store/apps/details?id=com.hearthline.diner"));
    EXPECT_TRUE(hearth::OpenURL("HTTP://example.com/"));
    EXPECT_FALSE(Log::Contains("refused"));

    hearth::SetURLOpener("no-such-opener-program");
    EXPECT_FALSE(hearth::OpenURL("https://example.com/"));
    EXPECT_TRUE(Log::Contains("could not start no-such-opener-program"));
    hearth::SetURLOpener("xdg-open");
}
