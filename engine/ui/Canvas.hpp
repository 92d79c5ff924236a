#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth::ui {

// A screen-overlay root of UI. Its children are laid out in a reference
// resolution and scaled to the screen, matching width and height by
// matchWidthOrHeight (0 width, 1 height). Canvases draw in ascending
// sortOrder; a canvas under another canvas is drawn as part of it.
class Canvas : public Behaviour<Canvas> {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    // The player's UI size: multiplies every canvas's scale factor (1 as laid out).
    static inline float uiScale = 1.0f;
    // False for a layout that fills the reference screen edge to edge (its
    // corners would close in on its middle): a UI size above 1 leaves it as
    // laid out, a smaller one still applies.
    bool growsWithUiScale = true;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas in its own units: the screen divided by the scale factor.
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 windowPx) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    // The canvas this object is drawn on: the outermost canvas among it and its ancestors.
    static Canvas* RootOf(const SceneObject* obj);
    // Every canvas that is active and enabled, in no particular order.
    static std::vector<Canvas*> Live();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hearth::ui
