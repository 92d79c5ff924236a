#pragma once
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

namespace hearth::ui {

// A picture or shape filling the object's rect, tinted by color. Without a
// sprite it is a plain rectangle. Filled images show only fillAmount of it:
// Horizontal from fillOrigin 0 left / 1 right, Vertical from 0 bottom / 1 top,
// Radial360 a pie from the centre starting at 0 bottom / 1 right / 2 top /
// 3 left, clockwise unless told otherwise.
class Image : public Behaviour<Image, Graphic> {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shrink the drawn picture to the sprite's aspect, centred in the rect.
    bool preserveAspect = false;
};

}  // namespace hearth::ui
