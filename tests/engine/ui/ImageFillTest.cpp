/*
 * Checks the geometry of image fills without drawing anything: FilledPolygon is asked for the
 * outline at chosen fill amounts, and its area and bounds are compared with values worked out by
 * hand. Area shows how much is filled, bounds show which side. The last test covers ImageDrawRect,
 * which fits a sprite's proportions into a box.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "engine/ui/Shapes.hpp"

using namespace hearth::ui;

namespace {

// An empty polygon leaves the bounds inside out, so callers pass one that has points.
Rect Bounds(const Polygon& p) {
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (auto v : p) {
        r.min = glm::min(r.min, v);
        r.max = glm::max(r.max, v);
    }
    return r;
}

}  // namespace

TEST(ImageFillTest, FilledGeometryAtNoneHalfAndFull) {
    const Rect box{{0, 0}, {200, 100}};  // drawing space: y down
    struct Case {
        const char* what;
        Image::FillMethod method;
        // The same number names different edges by method: 0 is the left for a horizontal fill but
        // the bottom for a vertical or radial one.
        int origin;
        bool clockwise;
        // Since y grows downwards, half of a 100-high box filled from the bottom spans y 50 to
        // 100.
        Rect halfBounds;
    } cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, {{0, 0}, {100, 100}}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, {{100, 0}, {200, 100}}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, {{0, 50}, {200, 100}}},
        {"radial from the bottom, clockwise: the left half",
         Image::FillMethod::Radial360,
         0,
         true,
         {{0, 0}, {100, 100}}},
        {"radial from the bottom, anticlockwise: the right half",
         Image::FillMethod::Radial360,
         0,
         false,
         {{100, 0}, {200, 100}}},
        {"radial from the top, clockwise: the right half",
         Image::FillMethod::Radial360,
         2,
         true,
         {{100, 0}, {200, 100}}},
    };
    for (const auto& c : cases) {
        Image img;
        img.type = Image::Type::Filled;
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;

        img.fillAmount = 0;
        // Nothing filled must give no points at all, not a flat polygon of zero area.
        EXPECT_TRUE(FilledPolygon(img, box).empty()) << c.what;
        img.fillAmount = 1;
        EXPECT_NEAR(PolygonArea(FilledPolygon(img, box)), 20000, 0.5f) << c.what;
        img.fillAmount = 0.5f;
        Polygon half = FilledPolygon(img, box);
        EXPECT_NEAR(PolygonArea(half), 10000, 0.5f) << c.what;
        Rect b = Bounds(half);
        EXPECT_NEAR(b.min.x, c.halfBounds.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.max.x, c.halfBounds.max.x, 1e-3f) << c.what;
        EXPECT_NEAR(b.min.y, c.halfBounds.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(b.max.y, c.halfBounds.max.y, 1e-3f) << c.what;
    }
}

TEST(ImageFillTest, RadialFillOfShapesIsAPieFromTheCentre) {
    const Rect box{{0, 0}, {100, 100}};
    // Method, origin and direction keep their defaults, which the quarter-fill check further down
    // relies on being radial, from the bottom, clockwise.
    Image img;
    img.sprite = Sprite::Circle();
    img.type = Image::Type::Filled;
    float full = PolygonArea(FilledPolygon(img, box));
    // A circle of radius 50 has an area of about 7854. The tolerance leaves room for an outline
    // made of straight edges.
    EXPECT_NEAR(full, 3.14159f * 2500, 25.0f);

    for (float amount : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        img.fillAmount = amount;
        Polygon pie = FilledPolygon(img, box);
        ASSERT_FALSE(pie.empty());
        EXPECT_EQ(pie.front(), box.center()) << "drawn as a fan from the centre";
        // Shares are taken of the polygon's own full area, not the ideal circle's, so the
        // flattened outline does not count as an error.
        EXPECT_NEAR(PolygonArea(pie), full * amount, full * 0.01f) << amount;
    }
    img.fillAmount = 0.25f;
    Rect b = Bounds(FilledPolygon(img, box));
    EXPECT_NEAR(b.max.x, 50, 1e-3f) << "a quarter from the bottom, clockwise, is the bottom-left quarter";
    EXPECT_NEAR(b.min.y, 50, 1e-3f);

    Image bar;
    bar.sprite = Sprite::RoundedRect(20);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    Polygon left = FilledPolygon(bar, {{0, 0}, {200, 40}});
    // A square-cornered half would be 100 x 40 = 4000. Two corners of radius 20 take away about 86
    // each, leaving roughly 3828.
    EXPECT_LT(PolygonArea(left), 4000) << "the rounded corners stay rounded";
    EXPECT_NEAR(Bounds(left).max.x, 100, 1e-3f);
}

TEST(ImageFillTest, PreserveAspectCentresTheSprite) {
    Image img;
    img.sprite = Sprite::Texture(7, {64, 32});
    img.preserveAspect = true;
    // A 64 x 32 sprite is twice as wide as high, so at the full width of 100 it is 50 high, and
    // the spare 50 is split into 25 above and 25 below.
    Rect r = ImageDrawRect(img, {{0, 0}, {100, 100}});
    EXPECT_EQ(r, (Rect{{0, 25}, {100, 75}}));
    img.preserveAspect = false;
    EXPECT_EQ(ImageDrawRect(img, {{0, 0}, {100, 100}}), (Rect{{0, 0}, {100, 100}}));
}
