/*
 * Checks the geometry a Window reports after opening at a given place, off every display, without
 * a place or in fullscreen; each test opens a real window through the fixture and skips itself
 * where that fails.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/Window.hpp"

using namespace hearth;

namespace {

class WindowGeometryTest : public testing::Test {
protected:
    void TearDown() override {
        Window::Close();
        Engine::Reset();
    }
    bool Open(std::optional<int> x, std::optional<int> y, bool fullscreen = false) {
        Engine::Reset();
        WindowOptions o;
        o.width = 400;
        o.height = 300;
        o.vsync = false;
        o.x = x;
        o.y = y;
        o.fullscreen = fullscreen;
        return Window::Open(o);
    }
};

TEST_F(WindowGeometryTest, OpensWhereItWasAndKeepsTheWindowedPlaceThroughFullscreen) {
    if (!Open(120, 80)) GTEST_SKIP() << "no GL window available here";
    // In order: x, y, width, height, hasPosition, fullscreen.
    const WindowGeometry placed{120, 80, 400, 300, true, false};
    EXPECT_EQ(Window::Geometry(), placed);
    Window::SetFullscreen(true);
    WindowGeometry full = placed;
    full.fullscreen = true;
    EXPECT_EQ(Window::Geometry(), full) << "fullscreen keeps the windowed place and size to come back to";
}

// A place on a monitor since unplugged, or no place at all: centred.
TEST_F(WindowGeometryTest, PlaceOffEveryDisplayOrNoneIsCentred) {
    for (auto at : {std::optional<int>(-20000), std::optional<int>()}) {
        if (!Open(at, at)) GTEST_SKIP() << "no GL window available here";
        const WindowGeometry g = Window::Geometry();
        // The exact centre depends on the display, so this only asks that the 400 x 300 window is
        // not wholly left of or above the origin, as it would be at -20000.
        EXPECT_GT(g.x, -400) << (at ? *at : 0);
        EXPECT_GT(g.y, -300);
        EXPECT_EQ(g.width, 400);
        // The second round, with no place given, has to open a window of its own.
        Window::Close();
    }
}

TEST_F(WindowGeometryTest, OpenedFullscreenWithoutAPlaceHasNoneToRemember) {
    if (!Open(std::nullopt, std::nullopt, true)) GTEST_SKIP() << "no GL window available here";
    const WindowGeometry g = Window::Geometry();
    EXPECT_TRUE(g.fullscreen);
    EXPECT_FALSE(g.hasPosition);
    EXPECT_EQ(g.width, 400);
}

}  // namespace
