#pragma once
#include <glm/glm.hpp>

#include "engine/ui/Rect.hpp"

namespace hearth {
class SceneObject;
}

namespace hearth::ui {

class Canvas;

// Where a UI object is: its layout rect (canvas units, y up) and the affine
// map from layout space to canvas space that its own and its ancestors'
// scale and rotation make.
struct Layout {
    Rect rect;
    glm::mat3 toCanvas{1.0f};
    Canvas* canvas = nullptr;

    glm::vec2 ToCanvas(glm::vec2 p) const;
    // False when the map cannot be inverted (a rect scaled to nothing).
    bool ToLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
    glm::vec2 ToScreen(glm::vec2 p) const;
    bool ScreenToLocal(glm::vec2 windowPx, glm::vec2& local) const;
};

// The root layout of a canvas: the whole canvas.
Layout CanvasLayout(Canvas& canvas);
// A child's layout from its parent's. Objects without a RectTransform take
// their parent's rect.
Layout ChildLayout(const Layout& parent, const SceneObject& child);
// Any object's layout, walking up to its canvas; false when on no canvas.
bool LayoutOf(const SceneObject* obj, Layout& out);

}  // namespace hearth::ui
