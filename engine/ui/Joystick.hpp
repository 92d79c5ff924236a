#pragma once
#include <glm/glm.hpp>

#include "engine/ui/Selectable.hpp"

namespace hearth::ui {

class RectTransform;

// An on-screen stick for touch and mouse. Dragging from a press on its rect
// deflects it (each axis in [-1, 1], length at most 1, x right, y up) and
// writes the deflection to Input::virtualAxis; releasing returns it to the centre.
class Joystick : public Behaviour<Joystick, Selectable> {
public:
    // The knob; its anchoredPosition follows the deflection.
    RectTransform* handle = nullptr;
    // How far the knob travels, as a fraction of the rect's half size.
    float handleRange = 1.0f;
    // Deflections shorter than this read as none.
    float deadZone = 0.0f;

    glm::vec2 axis() const { return axis_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Deflect(glm::vec2 axis, glm::vec2 halfSize);

    glm::vec2 axis_{0.0f};
    bool held_ = false;
};

}  // namespace hearth::ui
