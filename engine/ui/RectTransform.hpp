#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace hearth::ui {

// Placement of a UI object inside the rect of its nearest ancestor that has
// one (the canvas covers the whole screen). Canvas units, y up.
//
// The anchors are fractions of the parent rect; the pivot is the fraction of
// this rect that sits at anchoredPosition from the anchor point; sizeDelta is
// what the rect adds to the distance between its anchors. The Transform's
// localPosition (x, y) adds to anchoredPosition and its localScale and z
// rotation turn and scale the rect and its children about the pivot, so
// tweens on the Transform move UI too.
class RectTransform : public Behaviour<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // This rect laid out inside a parent rect.
    Rect RectIn(const Rect& parent) const;
    // The layout rect in canvas units, before scale and rotation; empty when
    // the object is on no canvas.
    Rect CanvasRect() const;
    // Bounds on screen in window pixels (y down), after scale and rotation.
    Rect ScreenRect() const;

    // Both anchors at one point of the parent: a fixed-size rect at position.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt = glm::vec2(0.5f));
    // Anchors at the parent's corners: fills it, less the insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Offsets of the rect's corners from its anchor corners.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsets(glm::vec2 min, glm::vec2 max);
};

}  // namespace hearth::ui
