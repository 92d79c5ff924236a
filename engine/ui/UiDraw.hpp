#pragma once
#include <glm/glm.hpp>

struct ImDrawList;

namespace hearth::ui {

// Loads the UI fonts (regular and bold) into the current ImGui context's
// atlas. Call before the atlas is built; without a context it only logs.
void LoadFonts();
// Draws every canvas on show, scaled from its reference resolution to the screen.
void Draw(ImDrawList* drawList);

// Pointer events in window pixels (origin top left). Down and Up return
// whether the UI took the event (it began on a raycast target).
bool PointerDown(glm::vec2 windowPx);
void PointerMove(glm::vec2 windowPx);
bool PointerUp(glm::vec2 windowPx);

}  // namespace hearth::ui
