#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/SoftPainter.hpp"
#include "game/shop/HudStyle.hpp"

using hearth::ui::Painter;
using hearth::ui::Rect;
using hearth::ui::SoftPainter;

namespace {

constexpr int kSize = 256;
const Rect kBox{{40.0f, 40.0f}, {216.0f, 170.0f}};
const glm::vec4 kBackdrop{0.35f, 0.55f, 0.75f, 1.0f};

// Distance from the outline of a rounded rect (negative inside).
float EdgeDistance(glm::vec2 p, const Rect& r, float radius) {
    radius = std::min(radius, std::min(r.width(), r.height()) * 0.5f);
    glm::vec2 q = glm::abs(p - r.center()) - (r.size() * 0.5f - glm::vec2(radius));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

std::vector<uint8_t> Paint(const std::function<void(Painter&)>& draw) {
    SoftPainter p(kSize, static_cast<float>(kSize));
    p.FillRect({{0.0f, 0.0f}, {256.0f, 256.0f}}, kBackdrop);
    draw(p);
    return p.Rgba();
}

// The look the faces had when every layer was drawn whole, one over the next.
void LayeredCard(Painter& p, const Rect& r, glm::vec4 c, float radius, float lip) {
    p.FillRect({r.min + glm::vec2(-3.0f, 4.0f), r.max + glm::vec2(3.0f, 9.0f)}, {0, 0, 0, 0.10f * c.a},
               radius + 3.0f);
    p.FillRect({r.min + glm::vec2(0.0f, 3.0f), r.max + glm::vec2(0.0f, 4.0f)}, {0, 0, 0, 0.16f * c.a},
               radius);
    Rect face{r.min, {r.max.x, r.max.y - lip}};
    p.FillRect(r, {glm::vec3(c) * 0.72f, c.a}, radius);
    p.FillRect(face, c, radius);
    float inset = std::max(4.0f, radius * 0.18f);
    p.FillRect({face.min + glm::vec2(inset), {face.max.x - inset, face.min.y + face.height() * 0.46f}},
               {1, 1, 1, 0.16f * c.a}, std::max(0.0f, radius - inset));
    p.StrokeRect(face, {1, 1, 1, 0.28f * c.a}, 2.5f, radius);
}

void LayeredPanel(Painter& p, const Rect& r, glm::vec4 c, float radius) {
    p.FillRect({r.min + glm::vec2(-4.0f, 4.0f), r.max + glm::vec2(4.0f, 12.0f)}, {0, 0, 0, 0.10f * c.a},
               radius + 4.0f);
    p.FillRect({r.min + glm::vec2(0.0f, 2.0f), r.max + glm::vec2(0.0f, 5.0f)}, {0, 0, 0, 0.14f * c.a},
               radius);
    p.FillRect(r, c, radius);
}

// Cards and panels draw only what shows of their shadows and lip, yet look as
// they did drawn layer over layer: the same to the level away from the
// outlines (where only the soft edges may differ), a see-through panel within
// a few levels (its top strip, where no shadow lay under it, is shaded too).
TEST(HudStyleTest, FacesLookAsTheirLayersDid) {
    struct Case {
        const char* name;
        hearth::ui::SpriteRef sprite;
        std::function<void(Painter&, glm::vec4)> layered;
        glm::vec4 color;
        int tolerance;
    };
    const float radius = 36.0f;
    const Case cases[] = {
        {"opaque card", Hearthline::Hud::CardSprite(radius, 12.0f),
         [&](Painter& p, glm::vec4 c) { LayeredCard(p, kBox, c, radius, 12.0f); }, Hearthline::Hud::Purple,
         1},
        {"disabled card",
         Hearthline::Hud::CardSprite(radius, 12.0f),
         [&](Painter& p, glm::vec4 c) { LayeredCard(p, kBox, c, radius, 12.0f); },
         {0.6f, 0.4f, 0.9f, 0.5f},
         1},
        {"opaque panel", Hearthline::Hud::PanelSprite(radius),
         [&](Painter& p, glm::vec4 c) { LayeredPanel(p, kBox, c, radius); }, Hearthline::Hud::Cream, 1},
        {"see-through panel",
         Hearthline::Hud::PanelSprite(radius),
         [&](Painter& p, glm::vec4 c) { LayeredPanel(p, kBox, c, radius); },
         {0.16f, 0.12f, 0.1f, 0.78f},
         6},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> layered = Paint([&](Painter& p) { c.layered(p, c.color); });
        const std::vector<uint8_t> drawn = Paint([&](Painter& p) { c.sprite->icon(p, kBox, c.color); });
        // Every outline the layers have: the face's, the lip's, the shadows'.
        const std::pair<Rect, float> outlines[] = {
            {kBox, radius},
            {{kBox.min, kBox.max - glm::vec2(0.0f, 12.0f)}, radius},
            {{kBox.min + glm::vec2(-3.0f, 4.0f), kBox.max + glm::vec2(3.0f, 9.0f)}, radius + 3.0f},
            {{kBox.min + glm::vec2(0.0f, 3.0f), kBox.max + glm::vec2(0.0f, 4.0f)}, radius},
            {{kBox.min + glm::vec2(-4.0f, 4.0f), kBox.max + glm::vec2(4.0f, 12.0f)}, radius + 4.0f},
            {{kBox.min + glm::vec2(0.0f, 2.0f), kBox.max + glm::vec2(0.0f, 5.0f)}, radius}};
        int worst = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                bool onEdge = false;
                for (const auto& [r, round] : outlines) onEdge |= std::abs(EdgeDistance(at, r, round)) < 1.5f;
                const size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
                if (onEdge) continue;
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(layered[i + k] - drawn[i + k]));
            }
        EXPECT_LE(worst, c.tolerance) << c.name;
    }
}

}  // namespace
