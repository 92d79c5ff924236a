/*
 * Rasterises one word at a roomy and a tight width limit and checks, from the pixels reported to
 * the callback, that it stays within the limit and around the requested centre.
 */
#include "engine/ui/FontFaces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace hearth::ui;

TEST(FontFaces, ALineIsCentredAndShrunkToItsWidth) {
    ASSERT_FALSE(FontFileBytes(true).empty()) << FontFilePath(true);
    for (float maxWidth : {1000.0f, 120.0f}) {
        SCOPED_TRACE(maxWidth);
        // The bounds start inside out, so the first pixel reported sets all four.
        int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
        ASSERT_TRUE(RasteriseLine("OPEN", true, 80.0f, {300.0f, 100.0f}, maxWidth, [&](int x, int y, float c) {
            EXPECT_GT(c, 0.0f);
            EXPECT_LE(c, 1.0f);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }));
        EXPECT_LE(maxX - minX, int(maxWidth) + 2);
        EXPECT_NEAR((minX + maxX) * 0.5f, 300.0f, 6.0f);
        EXPECT_NEAR((minY + maxY) * 0.5f, 100.0f, 6.0f);
    }
}
