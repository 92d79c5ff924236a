#include "game/ads/HousePromotions.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Painter.hpp"

namespace Hearthline {
namespace {

using hearth::Rgb;
using hearth::ui::Painter;
using hearth::ui::Rect;
using hearth::ui::Sprite;
using hearth::ui::SpriteRef;

float Now() {
    return static_cast<float>(hearth::Time::unscaledTime);
}
glm::vec2 At(const Rect& r, float fx, float fy) {
    return r.min + r.size() * glm::vec2(fx, fy);
}
glm::vec4 A(glm::vec4 c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// A layered cake whose candle flickers.
SpriteRef Cake() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 c) {
            const float w = r.width(), t = Now();
            p.FillCircle(r.center(), w * 0.46f, A(Rgb(0xffe3ec), c.a));
            p.FillRect({At(r, 0.18f, 0.8f), At(r, 0.82f, 0.86f)}, A(Rgb(0xd9d2e9), c.a), w * 0.03f);
            p.FillRect({At(r, 0.22f, 0.58f), At(r, 0.78f, 0.8f)}, A(Rgb(0xc0785a), c.a), w * 0.05f);
            p.FillRect({At(r, 0.22f, 0.55f), At(r, 0.78f, 0.62f)}, A(Rgb(0xfff7ec), c.a), w * 0.03f);
            p.FillRect({At(r, 0.3f, 0.38f), At(r, 0.7f, 0.56f)}, A(Rgb(0xf28cab), c.a), w * 0.05f);
            for (int i = 0; i < 4; ++i)
                p.FillCircle(At(r, 0.34f + i * 0.107f, 0.4f), w * 0.035f, A(Rgb(0xe8604c), c.a));
            p.FillRect({At(r, 0.485f, 0.24f), At(r, 0.515f, 0.38f)}, A(Rgb(0x8e6cef), c.a));
            const float flicker = 1.0f + 0.18f * std::sin(t * 17.0f) * std::sin(t * 5.3f);
            p.FillCircle(At(r, 0.5f, 0.2f), w * 0.035f * flicker, A(Rgb(0xf6c945), c.a));
            p.FillCircle(At(r, 0.5f, 0.21f), w * 0.018f * flicker, A(Rgb(0xffffff), c.a));
        },
        "PromoCake");
}

// A little boat riding the swell.
SpriteRef Boat() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 c) {
            const float w = r.width(), t = Now();
            p.FillCircle(r.center(), w * 0.46f, A(Rgb(0xdff3fb), c.a));
            p.FillCircle(At(r, 0.72f, 0.3f), w * 0.08f, A(Rgb(0xf6c945), c.a));
            const float bob = std::sin(t * 2.2f) * w * 0.02f;
            const glm::vec2 hull = At(r, 0.5f, 0.62f) + glm::vec2(0, bob);
            p.FillConvex({hull + glm::vec2(-w * 0.22f, -w * 0.04f), hull + glm::vec2(w * 0.22f, -w * 0.04f),
                          hull + glm::vec2(w * 0.15f, w * 0.07f), hull + glm::vec2(-w * 0.15f, w * 0.07f)},
                         A(Rgb(0xe8604c), c.a));
            p.FillRect({hull + glm::vec2(-w * 0.01f, -w * 0.3f), hull + glm::vec2(w * 0.01f, -w * 0.04f)},
                       A(Rgb(0x3b2f2a), c.a));
            p.FillTriangle(hull + glm::vec2(w * 0.02f, -w * 0.29f), hull + glm::vec2(w * 0.17f, -w * 0.07f),
                           hull + glm::vec2(w * 0.02f, -w * 0.07f), A(Rgb(0xffffff), c.a));
            for (int row = 0; row < 2; ++row) {
                std::vector<glm::vec2> wave;
                const float y = r.min.y + r.height() * (0.7f + row * 0.09f);
                for (int i = 0; i <= 24; ++i) {
                    const float x = r.min.x + w * (0.1f + 0.8f * i / 24.0f);
                    wave.push_back({x, y + std::sin(t * 2.2f + i * 0.7f + row) * w * 0.015f});
                }
                p.Polyline(wave, A(Rgb(0x3fa7d6), c.a), w * 0.025f, false);
            }
        },
        "PromoBoat");
}

// An apple tree dropping its fruit.
SpriteRef Orchard() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 c) {
            const float w = r.width(), t = Now();
            p.FillCircle(r.center(), w * 0.46f, A(Rgb(0xeaf7dc), c.a));
            p.FillRect({At(r, 0.46f, 0.5f), At(r, 0.54f, 0.82f)}, A(Rgb(0x8a5a3b), c.a), w * 0.02f);
            p.FillCircle(At(r, 0.5f, 0.38f), w * 0.24f, A(Rgb(0x5cc46a), c.a));
            p.FillCircle(At(r, 0.36f, 0.46f), w * 0.14f, A(Rgb(0x4fb35d), c.a));
            p.FillCircle(At(r, 0.64f, 0.46f), w * 0.14f, A(Rgb(0x4fb35d), c.a));
            for (glm::vec2 f : {glm::vec2(0.4f, 0.3f), glm::vec2(0.6f, 0.34f), glm::vec2(0.5f, 0.48f)})
                p.FillCircle(At(r, f.x, f.y), w * 0.035f, A(Rgb(0xe8604c), c.a));
            const float fall = std::fmod(t * 0.6f, 1.0f);
            p.FillCircle(At(r, 0.68f, 0.5f + fall * 0.32f), w * 0.035f, A(Rgb(0xe8604c), c.a));
            p.FillRect({At(r, 0.12f, 0.82f), At(r, 0.88f, 0.86f)}, A(Rgb(0x8fcf6f), c.a), w * 0.02f);
        },
        "PromoOrchard");
}

}  // namespace

std::vector<hearth::ads::Creative> HousePromotions() {
    return {
        {"Hearthline Bakery", "Bake, frost and sell a hundred cakes a day.", Rgb(0x7a3552), Rgb(0xf6c945),
         Cake()},
        {"Harbour Hooks", "Cast off at dawn and fill the market stalls.", Rgb(0x1f4e6e), Rgb(0xf6c945),
         Boat()},
        {"Orchard Days", "Grow, pick and press the sweetest apples.", Rgb(0x2f5a33), Rgb(0xf39c3d),
         Orchard()},
    };
}

}  // namespace Hearthline
