#include <gtest/gtest.h>

#include "engine/ui/SoftPainter.hpp"

using hearth::ui::Rect;
using hearth::ui::SoftPainter;

namespace {

int Alpha(const std::vector<uint8_t>& rgba, int size, int x, int y) {
    return rgba[(static_cast<size_t>(y) * size + x) * 4 + 3];
}

// Drawing units scale to pixels, edges get partial coverage, and convex shapes fill whichever way
// their points turn (icons are drawn in y-down units).
TEST(SoftPainterTest, ShapesCoverTheirPixelsScaledFromTheDesignSquare) {
    SoftPainter p(16, 32.0f);  // two drawing units a pixel
    p.FillRect({{4, 4}, {12, 12}}, {1, 0, 0, 1});
    p.FillConvex({{20, 20}, {30, 20}, {30, 30}, {20, 30}}, {0, 1, 0, 1});
    p.FillConvex({{20, 2}, {20, 12}, {30, 12}, {30, 2}}, {0, 0, 1, 1});
    p.FillRect({{3, 23}, {6, 26}}, {1, 1, 1, 1});  // pixel 1 half covered from 1.5 to 3
    std::vector<uint8_t> px = p.Rgba();
    ASSERT_EQ(px.size(), 16u * 16u * 4u);
    struct Case {
        int x, y, alpha;
    };
    for (auto c :
         std::vector<Case>{{3, 3, 255}, {1, 1, 0}, {12, 12, 255}, {12, 3, 255}, {8, 8, 0}, {1, 12, 128}}) {
        EXPECT_EQ(Alpha(px, 16, c.x, c.y), c.alpha) << c.x << "," << c.y;
    }
    EXPECT_EQ(px[(3 * 16 + 3) * 4 + 0], 255) << "the red square";
    EXPECT_EQ(px[(12 * 16 + 12) * 4 + 1], 255) << "the green one";
}

TEST(SoftPainterTest, TranslucentPaintBlendsOverWhatIsThere) {
    SoftPainter p(4, 4.0f);
    p.FillRect({{0, 0}, {4, 4}}, {0, 0, 1, 1});
    p.FillRect({{0, 0}, {4, 4}}, {1, 0, 0, 0.5f});
    std::vector<uint8_t> px = p.Rgba();
    EXPECT_EQ(px[0], 128);
    EXPECT_EQ(px[2], 128);
    EXPECT_EQ(px[3], 255);
}

}  // namespace
