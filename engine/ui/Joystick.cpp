/*
 * Turns presses and drags into a deflection shared by axis_, Input::virtualAxis and the knob;
 * Deflect sets all three together, and release or disabling sends zero.
 */
#include "engine/ui/Joystick.hpp"

#include "engine/core/Input.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hearth::ui {

void Joystick::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    held_ = true;
    OnDrag(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (!held_) return;
    glm::vec2 half = e.rect.size() * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    // Half sizes 100 and 50 with a point 50 right and 25 up give (0.5, 0.5); beyond length 1 only
    // the direction is kept.
    glm::vec2 d = (e.local - e.rect.center()) / half;
    float len = glm::length(d);
    if (len > 1) d /= len;
    if (len < deadZone) d = glm::vec2(0.0f);
    Deflect(d, half);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (!held_) return;
    held_ = false;
    Deflect(glm::vec2(0.0f), e.rect.size() * 0.5f);
}

void Joystick::OnDisable() {
    // A stick that is not held leaves the shared axis alone.
    if (!held_) return;
    held_ = false;
    Deflect(glm::vec2(0.0f), glm::vec2(0.0f));
}

void Joystick::Deflect(glm::vec2 axis, glm::vec2 halfSize) {
    axis_ = axis;
    Input::virtualAxis = axis;
    if (handle) handle->anchoredPosition = axis * halfSize * handleRange;
}

void Joystick::RemapReferences(const CloneMap& map) {
    handle = map.Fix(handle);
}

}  // namespace hearth::ui
