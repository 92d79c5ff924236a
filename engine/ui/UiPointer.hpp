#pragma once
#include <glm/glm.hpp>

namespace hearth::ui {

// Forgets any press, hover and drag in progress.
void ResetPointer();
glm::vec2 PointerPosition();
bool IsPointerHeld();

}  // namespace hearth::ui
