#pragma once
#include <glm/glm.hpp>

#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace hearth::ui {

class Graphic;

// Tints of the target graphic in each state; they multiply its colour.
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A press and a release on the same button, while it is interactable, raise onClick.
class Button : public Behaviour<Button, Selectable> {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    EventList onClick;
    // Tinted by state; the Image (or Text) on this object when left empty.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    Graphic* Target() const;
    State CurrentState() const;
    glm::vec4 CurrentTint() const;

    void OnPointerClick() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace hearth::ui
