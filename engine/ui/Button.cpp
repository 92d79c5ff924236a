/*
 * Works out a button's tint from its interactable and pointer state, and raises onClick for clicks
 * that arrive while it is interactable.
 */
#include "engine/ui/Button.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"

namespace hearth::ui {

// The explicit target wins, then an Image, then whichever Graphic is found.
Graphic* Button::Target() const {
    if (targetGraphic) return targetGraphic;
    if (auto* image = GetComponent<Image>()) return image;
    return GetComponent<Graphic>();
}

Button::State Button::CurrentState() const {
    // Tested first, so a disabled button ignores the pointer. A held press whose pointer has left
    // shows as Normal.
    if (!IsInteractable()) return State::Disabled;
    if (isPressed() && isPointerInside()) return State::Pressed;
    if (isPointerInside()) return State::Highlighted;
    return State::Normal;
}

glm::vec4 Button::CurrentTint() const {
    switch (CurrentState()) {
        case State::Highlighted:
            return colors.highlightedColor;
        case State::Pressed:
            return colors.pressedColor;
        case State::Disabled:
            return colors.disabledColor;
        case State::Normal:
            break;
    }
    return colors.normalColor;
}

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::RemapReferences(const CloneMap& map) {
    targetGraphic = map.Fix(targetGraphic);
}

}  // namespace hearth::ui
