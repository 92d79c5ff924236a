#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth::ui {

// What Image and Text share: a colour and whether the pointer can hit it.
// A raycast target blocks everything drawn before it, transparent or not.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

}  // namespace hearth::ui
