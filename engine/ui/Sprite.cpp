/*
 * Creates sprites of each kind and answers their aspect ratio. The factories fill in a new object
 * and hand it out as a shared pointer to const, so images can share one sprite without changing
 * it.
 */
#include "engine/ui/Sprite.hpp"

namespace hearth::ui {

float Sprite::aspect() const {
    switch (kind) {
        case Kind::Texture:
            // 200 x 100 pixels gives 2. Without a height it falls back to square, which also
            // avoids a division by zero.
            return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1;
        case Kind::Icon:
            return iconAspect > 0 ? iconAspect : 1;
        case Kind::Circle:
            return 1;
        // Leads to the 0 below, which ImageDrawRect takes as having no aspect to preserve.
        case Kind::RoundedRect:
            break;
    }
    return 0;  // stretches to any rect
}

SpriteRef Sprite::Texture(uint64_t textureId, glm::vec2 pixelSize, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->kind = Kind::Texture;
    s->textureId = textureId;
    s->pixelSize = pixelSize;
    s->name = std::move(name);
    return s;
}

SpriteRef Sprite::RoundedRect(float cornerRadius, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->kind = Kind::RoundedRect;
    s->cornerRadius = cornerRadius;
    s->name = std::move(name);
    return s;
}

SpriteRef Sprite::Circle(std::string name) {
    auto s = std::make_shared<Sprite>();
    s->kind = Kind::Circle;
    s->name = std::move(name);
    return s;
}

SpriteRef Sprite::Icon(IconFn draw, std::string name, float aspect) {
    auto s = std::make_shared<Sprite>();
    s->kind = Kind::Icon;
    s->icon = std::move(draw);
    s->iconAspect = aspect;
    s->name = std::move(name);
    return s;
}

}  // namespace hearth::ui
