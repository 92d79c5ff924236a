#include <imgui/imgui.h>

#include <set>

#include "UiFixture.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Shapes.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDraw.hpp"

using namespace hearth;
using namespace hearth::ui;

// Draws into a real ImGui draw list (no GL needed: the font atlas is built on
// the CPU) and checks where the vertices land on a 1280x720 screen.
class DrawTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SetScreen(1280, 720);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {1280, 720};
        io.DeltaTime = 1.0f / 60.0f;
        LoadFonts();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override {
        ImGui::DestroyContext();
        UiFixture::TearDown();
    }

    // Draws one frame; returns the bounds of the vertices each named object made.
    ImDrawList* DrawFrame() {
        ImGui::NewFrame();
        ImDrawList* dl = ImGui::GetBackgroundDrawList();
        Draw(dl);
        return dl;
    }
    static ui::Rect Bounds(ImDrawList* dl, int from, int to) {
        ui::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (int i = from; i < to; ++i) {
            glm::vec2 p(dl->VtxBuffer[i].pos.x, dl->VtxBuffer[i].pos.y);
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
        return r;
    }
    void EndFrame() { ImGui::EndFrame(); }
};

TEST_F(DrawTest, ImagesLandOnTheScaledRect) {
    auto* root = Canvas();
    Rect("Box", root, {0, 0}, {300, 150})->AddComponent<Image>();  // canvas 810..1110 x 465..615
    ImDrawList* dl = DrawFrame();
    ui::Rect b = Bounds(dl, 0, dl->VtxBuffer.Size);
    const float s = 2.0f / 3.0f;
    EXPECT_NEAR(b.min.x, 810 * s, 1.0f);
    EXPECT_NEAR(b.max.x, 1110 * s, 1.0f);
    EXPECT_NEAR(b.min.y, 720 - 615 * s, 1.0f);
    EXPECT_NEAR(b.max.y, 720 - 465 * s, 1.0f);
    EndFrame();
}

// The inside of a filled shape (the triangles between opaque vertices; the
// fringe fades to clear) must cover the shape exactly once: a bad
// triangulation overlaps itself or leaves holes, and its area shows it.
TEST_F(DrawTest, FilledShapesCoverTheirInsideExactlyOnce) {
    struct Case {
        const char* name;
        SpriteRef sprite;
        float fill;
        glm::vec2 size{600, 140};  // long shapes are laid as a strip, round ones cut into ears
    };
    for (const Case& c :
         {Case{"panel", Sprite::RoundedRect(30), 1.0f}, Case{"disc", Sprite::Circle(), 1.0f},
          Case{"round disc", Sprite::Circle(), 1.0f, {300, 300}},
          Case{"square panel", Sprite::RoundedRect(40), 1.0f, {200, 170}},
          Case{"pie past half", Sprite::Circle(), 0.75f}, Case{"pie under half", Sprite::Circle(), 0.3f}}) {
        UiFixture::SetUp();  // a fresh scene per case
        auto* root = Canvas();
        auto* img = Rect(c.name, root, {0, 0}, c.size)->AddComponent<Image>();
        img->sprite = c.sprite;
        img->type = Image::Type::Filled;
        img->fillAmount = c.fill;
        ImDrawList* dl = DrawFrame();
        auto at = [&](ImDrawIdx i) { return dl->VtxBuffer[i]; };
        auto opaque = [&](ImDrawIdx i) { return (at(i).col & IM_COL32_A_MASK) == IM_COL32_A_MASK; };
        double covered = 0;
        std::set<ImDrawIdx> corners;  // the inside's corners the triangles use
        Polygon inside;
        for (int v = 0; v < dl->VtxBuffer.Size; ++v)
            if (opaque(static_cast<ImDrawIdx>(v)))
                inside.push_back({dl->VtxBuffer[v].pos.x, dl->VtxBuffer[v].pos.y});
        for (int k = 0; k + 2 < dl->IdxBuffer.Size; k += 3) {
            ImDrawIdx a = dl->IdxBuffer[k], b = dl->IdxBuffer[k + 1], d = dl->IdxBuffer[k + 2];
            if (!opaque(a) || !opaque(b) || !opaque(d)) continue;
            corners.insert({a, b, d});
            ImVec2 p = at(a).pos, q = at(b).pos, r = at(d).pos;
            covered += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
        }
        ASSERT_GT(inside.size(), 3u) << c.name;
        EXPECT_NEAR(covered, std::abs(PolygonArea(inside)), 0.002 * covered) << c.name;
        EXPECT_EQ(corners.size(), inside.size()) << c.name << ": a corner left out of the inside";
        EndFrame();
    }
}

// A band covers its outer rounded rect less the inner one exactly once and
// leaves the inner one (under the face) alone; where the inner rect pokes out
// of the outer one (a shadow set below its face) the band is closed.
TEST_F(DrawTest, BandsCoverTheOuterShapeLessTheInnerOneExactlyOnce) {
    struct Case {
        const char* name;
        ui::Rect outer, inner;  // in the icon's 600 x 140 rect, y down
        float outerRadius, innerRadius;
    };
    for (const Case& c : {Case{"ring", {{0, 0}, {600, 140}}, {{10, 6}, {590, 120}}, 40, 30},
                          Case{"drop shadow", {{0, 8}, {600, 140}}, {{6, 0}, {594, 130}}, 44, 38},
                          Case{"lip", {{0, 0}, {600, 140}}, {{0, 0}, {600, 126}}, 36, 36}}) {
        UiFixture::SetUp();
        SetScreen(1280, 720);
        auto* root = Canvas();
        auto* img = Rect(c.name, root, {0, 0}, {600, 140})->AddComponent<Image>();
        ui::Rect box;
        img->sprite = Sprite::Icon([&](Painter& p, const ui::Rect& r, glm::vec4 col) {
            box = r;
            p.FillBand({r.min + c.outer.min, r.min + c.outer.max}, c.outerRadius,
                       {r.min + c.inner.min, r.min + c.inner.max}, c.innerRadius, col);
        });
        ImDrawList* dl = DrawFrame();
        // Where the shapes land on screen: a canvas unit is 2/3 of a pixel.
        auto toScreen = [&](Polygon poly) {
            for (glm::vec2& p : poly) p = (box.min + p) * (2.0f / 3.0f);
            return poly;
        };
        // The solid part ends half a unit in, where the soft edge starts.
        const ui::Rect solid{c.outer.min + glm::vec2(0.5f), c.outer.max - glm::vec2(0.5f)};
        const Polygon outer = toScreen(RoundedRectPolygon(solid, c.outerRadius - 0.5f));
        Polygon hole = toScreen(RoundedRectPolygon(c.inner, c.innerRadius));
        for (size_t i = 0; i < outer.size() && !hole.empty();
             ++i) {  // the part of the inner rect inside the outer
            glm::vec2 a = outer[i], b = outer[(i + 1) % outer.size()];
            hole = ClipPolygon(hole, a, glm::vec2(a.y - b.y, b.x - a.x));
        }
        const double expected = PolygonArea(outer) - PolygonArea(hole);
        // How far a screen point lies outside the outer rounded rect, in canvas units.
        auto outside = [&](ImVec2 v) {
            const glm::vec2 p = glm::vec2(v.x, v.y) * 1.5f - box.min;
            const float radius = std::min(c.outerRadius, std::min(c.outer.width(), c.outer.height()) * 0.5f);
            const glm::vec2 q = glm::abs(p - c.outer.center()) - (c.outer.size() * 0.5f - glm::vec2(radius));
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        };
        double covered = 0;
        float fringeReach = 0;  // furthest a soft-edge corner strays from the outline
        int windings[2] = {0, 0};
        for (int k = 0; k + 2 < dl->IdxBuffer.Size; k += 3) {
            const ImDrawVert &a = dl->VtxBuffer[dl->IdxBuffer[k]], &b = dl->VtxBuffer[dl->IdxBuffer[k + 1]],
                             &d = dl->VtxBuffer[dl->IdxBuffer[k + 2]];
            if ((a.col & b.col & d.col & IM_COL32_A_MASK) != IM_COL32_A_MASK) {
                for (const ImDrawVert* v : {&a, &b, &d})
                    fringeReach = std::max(fringeReach, std::abs(outside(v->pos)));
                continue;
            }
            const double twice =
                (b.pos.x - a.pos.x) * (d.pos.y - a.pos.y) - (d.pos.x - a.pos.x) * (b.pos.y - a.pos.y);
            covered += std::abs(twice) * 0.5;
            if (std::abs(twice) > 1e-3) ++windings[twice > 0];
        }
        EXPECT_NEAR(covered, expected, 0.003 * expected) << c.name;
        EXPECT_LT(fringeReach, 1.0f) << c.name << ": the soft edge hugs the outer outline";
        EXPECT_TRUE(windings[0] == 0 || windings[1] == 0) << c.name << ": folded quads cover pixels twice";
        EndFrame();
    }
}

TEST_F(DrawTest, TextDrawsWithTheLoadedFontsAnywhereOnScreen) {
    EXPECT_GT(MeasureText("Hearth", 40, true), MeasureText("Hearth", 40, false)) << "bold is the wider face";
    EXPECT_NE(MeasureText("Hearth", 40, false), EstimateTextWidth("Hearth", 40, false))
        << "real glyph widths";
    ASSERT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 3) << "ImGui's own font, then regular and bold";
    LoadFonts();
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 3) << "loading again adds nothing to a built atlas";

    auto* root = Canvas();
    // Low on the canvas, where canvas units are past the screen's pixel height.
    auto* o = scene->CreateObject("Label", root->transform());
    o->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 60}, {1000, 100});
    auto* text = o->AddComponent<ui::Text>();
    text->text = "<color=#ff0000ff><b>Closed</b></color> now";
    text->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    o->AddComponent<Outline>();
    ImDrawList* dl = DrawFrame();
    ASSERT_GT(dl->VtxBuffer.Size, 0);
    ui::Rect b = Bounds(dl, 0, dl->VtxBuffer.Size);
    const float s = 2.0f / 3.0f;
    EXPECT_GT(b.min.y, 720 - 110 * s);
    EXPECT_LT(b.max.y, 720 - 10 * s);
    float width = MeasureText("Closed", 32, true) + MeasureText(" now", 32, false);
    EXPECT_NEAR(b.min.x, (960 - width / 2) * s, 3.0f) << "centred";

    bool red = false;
    for (const auto& v : dl->VtxBuffer) red |= v.col == IM_COL32(255, 0, 0, 255);
    EXPECT_TRUE(red) << "the coloured run keeps its colour";
    EndFrame();
}

TEST_F(DrawTest, CanvasesDrawBySortOrderAndRotationTurnsVertices) {
    auto* high = Canvas("High", 10);
    auto* low = Canvas("Low", 0);
    auto* top = Rect("Top", high, {0, 0}, {100, 100});
    top->AddComponent<Image>()->color = {0, 0, 1, 1};
    auto* bar = Rect("Bar", low, {0, 0}, {600, 60});
    bar->AddComponent<Image>()->color = {0, 1, 0, 1};
    bar->transform()->SetLocalEulerAngles({0, 0, 90});

    ImDrawList* dl = DrawFrame();
    int firstBlue = -1, lastGreen = -1;
    for (int i = 0; i < dl->VtxBuffer.Size; ++i) {
        ImU32 c = dl->VtxBuffer[i].col;
        if (c == IM_COL32(0, 0, 255, 255) && firstBlue < 0) firstBlue = i;
        if (c == IM_COL32(0, 255, 0, 255)) lastGreen = i;
    }
    ASSERT_GE(firstBlue, 0);
    EXPECT_LT(lastGreen, firstBlue) << "the higher sort order draws last, on top";
    ui::Rect greens = Bounds(dl, 0, firstBlue);
    const float s = 2.0f / 3.0f;
    EXPECT_NEAR(greens.max.x - greens.min.x, 60 * s, 1.5f) << "a quarter turn stands the bar up";
    EXPECT_NEAR(greens.max.y - greens.min.y, 600 * s, 1.5f);
    EndFrame();
}

TEST_F(DrawTest, TexturedSpritesUseTheirTexture) {
    auto* root = Canvas();
    auto* o = Rect("Icon", root, {0, 0}, {64, 64});
    auto* img = o->AddComponent<Image>();
    img->sprite = Sprite::Texture(42, {64, 64});
    img->type = Image::Type::Filled;
    img->fillAmount = 0.5f;
    int iconCalls = 0;
    auto* painted = Rect("Painted", root, {200, 0}, {64, 64});
    painted->AddComponent<Image>()->sprite = Sprite::Icon([&](Painter& p, const ui::Rect& r, glm::vec4 c) {
        ++iconCalls;
        p.FillCircle(r.center(), r.width() / 2, c);
    });
    ImDrawList* dl = DrawFrame();
    bool found = false;
    for (const auto& cmd : dl->CmdBuffer)
        found |= cmd.TextureId == reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(42)) &&
                 cmd.ElemCount == 3 * 3;
    EXPECT_TRUE(found) << "half a radial fill of a square: centre, two edge midpoints, two corners: a fan of "
                          "three triangles on texture 42";
    EXPECT_EQ(iconCalls, 1);
    EndFrame();
}
