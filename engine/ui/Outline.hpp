#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth::ui {

// Draws the object's Text or Image four more times under it, shifted by
// effectDistance (canvas units, y up) diagonally, in effectColor.
class Outline : public Behaviour<Outline> {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    // Multiply effectColor's alpha by the graphic's, so fading a widget fades its outline.
    bool useGraphicAlpha = true;
};

}  // namespace hearth::ui
