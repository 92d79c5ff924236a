#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/ui/Rect.hpp"

namespace hearth::ui {

class Painter;
struct Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

// What an Image shows: a texture of the renderer, or a shape drawn in the
// image's colour (a rounded rect, a circle, an icon drawn by code).
struct Sprite {
    enum class Kind { Texture, RoundedRect, Circle, Icon };
    // Draws the icon into rect (canvas units, y down) in the image's colour.
    using IconFn = std::function<void(Painter& painter, const Rect& rect, glm::vec4 color)>;

    Kind kind = Kind::RoundedRect;
    std::string name;
    uint64_t textureId = 0;
    glm::vec2 uv0{0.0f}, uv1{1.0f};
    glm::vec2 pixelSize{0.0f};  // texture size, for preserveAspect
    float cornerRadius = 0;     // canvas units
    float iconAspect = 1;       // width / height an icon is drawn for
    IconFn icon;

    // Width over height, for images that keep it.
    float aspect() const;

    static SpriteRef Texture(uint64_t textureId, glm::vec2 pixelSize, std::string name = "texture");
    static SpriteRef RoundedRect(float cornerRadius, std::string name = "rounded");
    static SpriteRef Circle(std::string name = "circle");
    static SpriteRef Icon(IconFn draw, std::string name = "icon", float aspect = 1);
};

}  // namespace hearth::ui
