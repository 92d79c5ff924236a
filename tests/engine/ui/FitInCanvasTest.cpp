#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/FitInCanvas.hpp"
#include "engine/ui/UiClick.hpp"

namespace {

class FitInCanvasTest : public UiFixture {};

// A window laid out for 16:9 shrinks on a 4:3 screen (and on an ultra-wide
// one), its buttons still in reach, and never grows on a roomy screen.
TEST_F(FitInCanvasTest, ShrinksAPanelToTheCanvasButNeverGrowsIt) {
    struct Case {
        int w, h;
        float scale;
    };
    for (Case c :
         {Case{1920, 1080, 1.0f}, Case{3840, 2160, 1.0f}, Case{1024, 768, 0.0f}, Case{2560, 1080, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetUp();
        SetScreen(c.w, c.h);
        auto* canvas = Canvas();
        auto* window = Rect("Window", canvas, {0, 0}, {1720, 980});
        window->AddComponent<hearth::ui::FitInCanvas>();
        int clicks = 0;
        Button("Corner", window, {800, 430}, &clicks, {100, 100});
        hearth::Engine::RunFrames(1);
        const float k = window->transform()->localScale.x;
        if (c.scale > 0.0f) {
            EXPECT_FLOAT_EQ(k, c.scale);
        } else {
            EXPECT_LT(k, 1.0f);
            const glm::vec2 room = canvas->GetComponent<hearth::ui::Canvas>()->Size();
            EXPECT_LE(1720.0f * k, room.x);
            EXPECT_LE(980.0f * k, room.y);
        }
        std::string why;
        EXPECT_TRUE(hearth::ui::Click("Corner", &why)) << why;
        TearDown();
    }
    SetUp();
}

}  // namespace
