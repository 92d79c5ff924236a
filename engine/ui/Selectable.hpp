#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace hearth::ui {

// A pointer event as a widget sees it: the point in the widget's own layout
// space (canvas units, y up) next to the widget's layout rect.
struct PointerEvent {
    glm::vec2 windowPx{0.0f};
    glm::vec2 local{0.0f};
    Rect rect;
};

// Base of the widgets that take the pointer (Button, Slider, InputField,
// Joystick). A press goes to the nearest one at or above the topmost raycast
// target under the pointer; such a widget is itself a target over its rect.
class Selectable : public Component {
public:
    bool interactable = true;

    // The pointer went down on this widget and has not been released.
    bool isPressed() const;
    // The pointer is over this widget (topmost).
    bool isPointerInside() const;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Press and release both on this widget.
    virtual void OnPointerClick() {}
};

}  // namespace hearth::ui
