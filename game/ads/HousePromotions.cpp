#include "game/ads/HousePromotions.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/ui/Painter.hpp"
#include "game/frontend/FrontendContent.hpp"
#include "game/scenes/MenuArt.hpp"

namespace Hearthline {
namespace {

using hearth::ui::Painter;
using hearth::ui::Rect;
using hearth::ui::Sprite;
using hearth::ui::SpriteRef;

// The banner breathing in a round frame, so the break is never a still picture.
SpriteRef Pulsing(SpriteRef banner, glm::vec4 accent) {
    return Sprite::Icon(
        [banner, accent](Painter& p, const Rect& r, glm::vec4 c) {
            const float t = static_cast<float>(hearth::Time::unscaledTime);
            const float k = 1.0f + 0.035f * std::sin(t * 2.4f);
            const glm::vec2 o = r.center(), half = r.size() * 0.5f * k;
            p.FillRect({o - half, o + half}, accent * glm::vec4(1, 1, 1, c.a), r.width() * 0.12f);
            // The banner's sparkles reach past its edges: the frame's margin holds them.
            const glm::vec2 inner = half * 0.76f;
            if (banner && banner->icon) banner->icon(p, {o - inner, o + inner}, c);
        },
        "HousePromotion");
}

glm::vec4 Darker(glm::vec4 c) {
    return {c.r * 0.42f, c.g * 0.42f, c.b * 0.42f, 1.0f};
}

}  // namespace

std::vector<hearth::ads::Creative> HousePromotions() {
    std::vector<hearth::ads::Creative> out;
    for (const HouseAdRecord& ad : LoadFrontendContent().houseAds)
        out.push_back({ad.name, "From the makers of Hearthline Diner.", Darker(ad.color), ad.color,
                       Pulsing(MenuArt::Banner(ad.art, ad.color), ad.color)});
    return out;
}

}  // namespace Hearthline
