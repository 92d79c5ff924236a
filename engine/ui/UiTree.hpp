#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Layout.hpp"

namespace hearth {
class SceneObject;
}

namespace hearth::ui {

class Canvas;
class Selectable;

// Root canvases on show (active, enabled, of the active and the persistent
// scene), in drawing order: by sortOrder, the active scene's first on a tie.
std::vector<Canvas*> CanvasesInDrawOrder();

// Visits the active objects of every canvas in drawing order: parents before
// children, siblings in order, so what is visited later is on top.
using NodeVisitor = std::function<void(SceneObject& obj, const Layout& layout)>;
void WalkCanvas(Canvas& canvas, const NodeVisitor& visit);
void WalkAll(const NodeVisitor& visit);

// Whether the object catches the pointer: an enabled raycast-target graphic
// or an enabled pointer widget on it.
bool IsRaycastTarget(const SceneObject& obj);

struct Hit {
    SceneObject* object = nullptr;
    Layout layout;
};
// The topmost raycast target under a point in window pixels.
Hit RaycastTop(glm::vec2 windowPx);
// The widget a press on obj goes to: the first enabled Selectable on obj or
// its ancestors, up to its canvas.
Selectable* HandlerOf(SceneObject* obj);

}  // namespace hearth::ui
