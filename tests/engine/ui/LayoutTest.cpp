/*
 * Checks how canvases scale to the screen and how RectTransforms turn anchors, pivots and offsets
 * into rects, both in canvas units with y up and in window pixels with y down. Tests change
 * fields, parents or the screen size and ask again at once, with no frame in between, so answers
 * must follow the current state. Only removals run a frame before the check. The expected numbers
 * are worked out from a 1920 x 1080 canvas, where one unit is one pixel.
 */
#include <cmath>

#include "UiFixture.hpp"
#include "engine/ui/Layout.hpp"

using namespace hearth;
using namespace hearth::ui;

namespace {

// The tolerance of 0.01 absorbs float rounding, and the text tells which case or step failed.
void ExpectRect(const ui::Rect& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasScaleMatchesWidthAndHeightHalfway) {
    auto* canvas = Canvas()->GetComponent<ui::Canvas>();
    // The scale is the geometric mean of the two ratios to 1920 x 1080. At 3840 x 1080 these are 2
    // and 1, giving sqrt(2), where a plain average would give 1.5.
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1920, 1080, 1.0f},
                 {1280, 720, 2.0f / 3.0f},
                 {3840, 1080, std::sqrt(2.0f)},
                 {960, 1080, std::sqrt(0.5f)}};
    for (auto c : cases) {
        SetScreen(c.w, c.h);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        // Canvas size times scale must give back the screen: 1920 units at 2/3 are 1280 pixels.
        EXPECT_NEAR(canvas->Size().x * c.scale, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(canvas->Size().y * c.scale, static_cast<float>(c.h), 0.01f);
    }
    // At 0 the height has no say, so the scale is 3840 / 1920 = 2.
    canvas->matchWidthOrHeight = 0;
    SetScreen(3840, 1080);
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f, 1e-4f) << "matching width only";
}

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsInCanvasUnits) {
    auto* root = Canvas();
    auto* o = scene->CreateObject("W", root->transform());
    auto* rt = o->AddComponent<RectTransform>();
    struct Case {
        const char* what;
        // The size is the span between the anchors plus the size delta, and the pivot lands at the
        // anchor plus the position. For the top right case the pivot is at (1910, 1060), and
        // taking off 300 x 50 gives the corner (1610, 1010). For the stretched one the width is
        // 1920 - 40 = 1880, running from 20 to 1900.
        glm::vec2 anchorMin, anchorMax, pivot, pos, size;
        glm::vec2 min, max;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490}, {1060, 590}},
        {"top right corner, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {300, 50},
         {1610, 1010},
         {1910, 1060}},
        {"bottom left, pivot centred",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {100, 100},
         {50, 50},
         {75, 75},
         {125, 125}},
        {"stretched with size delta as insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {20, 10},
         {1900, 1070}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 960}, {1920, 1080}},
    };
    for (const auto& c : cases) {
        // One object serves all cases, so every field is overwritten to keep a case from
        // inheriting the last one's values.
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        ExpectRect(rt->CanvasRect(), c.min, c.max, c.what);
    }

    // A smaller screen keeps canvas units and shrinks pixels (y flips: window pixels grow downwards).
    rt->Place({1, 1}, {-10, -20}, {300, 50}, {1, 1});
    SetScreen(1280, 720);
    ui::Rect canvasRect = rt->CanvasRect();
    EXPECT_NEAR(canvasRect.max.x, 1920 - 10, 0.01f);
    // Canvas y 1010 to 1060 becomes 1080 - 1060 = 20 to 1080 - 1010 = 70 from the top, and only
    // then is scaled by 2/3.
    ExpectRect(rt->ScreenRect(), glm::vec2(1610, 20) * (2.0f / 3.0f), glm::vec2(1910, 70) * (2.0f / 3.0f),
               "pixels");

    // A screen of another shape gives the canvas another size, and a stretched rect follows it.
    SetScreen(1024, 768);
    rt->Stretch(10, 0, 0, 0);
    const glm::vec2 size = root->GetComponent<ui::Canvas>()->Size();
    // If the canvas had kept its size, the check after this could not tell a rect that follows it
    // from one that does not. Here it is about 1663 x 1247.
    ASSERT_NE(size, glm::vec2(1920, 1080));
    ExpectRect(rt->CanvasRect(), {10, 0}, size, "stretched on a 4:3 screen");
}

TEST_F(LayoutTest, ChildrenLayOutInTheNearestAncestorRect) {
    auto* root = Canvas();
    auto* panel = Rect("Panel", root, {100, 0}, {400, 200});         // 860..1260 x 440..640
    auto* group = scene->CreateObject("Group", panel->transform());  // no rect: passes the panel's through
    auto* child = scene->CreateObject("Child", group->transform());
    auto* rt = child->AddComponent<RectTransform>();
    // The insets run left, bottom, right, top: 860 + 10, 440 + 20, 1260 - 30 and 640 - 40.
    rt->Stretch(10, 20, 30, 40);
    ExpectRect(rt->CanvasRect(), {870, 460}, {1230, 600}, "stretched in panel");

    rt->Place({1, 0}, {0, 0}, {50, 50}, {1, 0});
    ExpectRect(rt->CanvasRect(), {1210, 440}, {1260, 490}, "bottom right of panel");

    // Transform offsets and scale act on the rect and everything under it.
    panel->transform()->localPosition = {0, 100, 0};
    // The child's own fields are untouched; its y range moves from 440..490 to 540..590 purely
    // through its ancestor.
    ExpectRect(rt->CanvasRect(), {1210, 540}, {1260, 590}, "panel moved by its transform");
    // The child's left edge at 1210 is 150 right of the pivot and ends up 75 right of it, at 1135.
    // Its top at 590 is 50 below the pivot and ends up 25 below, at 615.
    panel->transform()->localScale = {0.5f, 0.5f, 1};
    // Halved about the panel's pivot (1060, 640), then y flipped for window pixels.
    ExpectRect(rt->ScreenRect(), {1135, 1080 - 615}, {1160, 1080 - 590}, "scaled about the parent pivot");
}

TEST_F(LayoutTest, RotationTurnsRectsAboutTheirPivot) {
    auto* root = Canvas();
    auto* o = Rect("Bar", root, {0, 0}, {400, 100});
    o->transform()->SetLocalEulerAngles({0, 0, 90});
    Layout l;
    ASSERT_TRUE(LayoutOf(o, l));
    // The bar turns about its centre (960, 540), so its half sizes of 200 and 50 swap axes: x 910
    // to 1010, y 340 to 740.
    ExpectRect(o->GetComponent<RectTransform>()->ScreenRect(), {910, 340}, {1010, 740},
               "upright after a quarter turn");
    glm::vec2 local;
    // This point is 190 from the centre along the bar's length, within the half length of 200. The
    // second point is also 190 away, but across the bar, where only 50 is covered.
    ASSERT_TRUE(l.ScreenToLocal({960, 350}, local));
    EXPECT_TRUE(l.rect.Contains(local)) << "a point near the top is inside the turned bar";
    ASSERT_TRUE(l.ScreenToLocal({1150, 540}, local));
    EXPECT_FALSE(l.rect.Contains(local)) << "where the bar was before turning";

    o->transform()->localScale = glm::vec3(0);
    // The layout is a snapshot, so it is fetched again after the scale changes. That still
    // succeeds; it is the way back from screen to local that a zero scale makes impossible.
    ASSERT_TRUE(LayoutOf(o, l));
    EXPECT_FALSE(l.ScreenToLocal({960, 540}, local)) << "a rect scaled to nothing cannot be hit";
}

// The canvas of an object is kept between frames: moving the object, giving an
// ancestor a canvas of its own, removing one or destroying the object must
// each show at the next question.
TEST_F(LayoutTest, TheCanvasOfAnObjectFollowsItsAncestry) {
    SceneObject* first = Canvas("First");
    SceneObject* second = Canvas("Second");
    SceneObject* group = Rect("Group", first, {0, 0}, {400, 400});
    SceneObject* item = Rect("Item", group, {0, 0}, {100, 100});
    auto rootOf = [](const SceneObject* o) { return ui::Canvas::RootOf(o); };
    // Asking before anything changes gives the canvas lookup an answer to keep, which the later
    // steps must then replace.
    EXPECT_EQ(rootOf(item), first->GetComponent<ui::Canvas>());
    EXPECT_EQ(rootOf(nullptr), nullptr);

    item->transform()->SetParent(second->transform(), false);
    EXPECT_EQ(rootOf(item), second->GetComponent<ui::Canvas>()) << "moved to another canvas";

    item->transform()->SetParent(group->transform(), false);
    auto* outer = scene->CreateObject("Outer");
    outer->AddComponent<ui::Canvas>();
    // Only the canvas two levels above the item gets a new parent. The item's own parent stays the
    // same, so watching that alone would miss the change.
    first->transform()->SetParent(outer->transform(), false);
    EXPECT_EQ(rootOf(item), outer->GetComponent<ui::Canvas>()) << "the outermost canvas wins";

    Destroy(outer->GetComponent<ui::Canvas>());
    // The frame lets the removal take effect before the question is asked again.
    Engine::RunFrames(1);
    EXPECT_EQ(rootOf(item), first->GetComponent<ui::Canvas>()) << "the outer canvas removed";

    Destroy(item);
    Engine::RunFrames(1);
    SceneObject* loose = scene->CreateObject("Loose");  // quite likely where the item was
    // An answer still kept under the destroyed item's address would show here as a canvas for an
    // object that has none.
    EXPECT_EQ(rootOf(loose), nullptr);
}
