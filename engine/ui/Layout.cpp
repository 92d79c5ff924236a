/*
 * Works out where a UI object lies. LayoutOf starts with the root canvas and applies ChildLayout
 * once per object down to the one asked for, carrying a rect and a matrix: the rect leaves out the
 * Transforms' scale and rotation, while the matrix gathers them. The conversions then go between
 * that local space, canvas units and the window.
 */
#include "engine/ui/Layout.hpp"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hearth::ui {
namespace {

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Scale and z rotation of the Transform about the pivot point.
glm::mat3 PivotMatrix(const Transform& t, glm::vec2 pivotPoint) {
    glm::vec2 scale(t.localScale.x, t.localScale.y);
    bool unrotated = t.localRotation == glm::quat(1, 0, 0, 0);
    // Returns an exact identity for the plain case, which the comparisons in ToLocal and
    // ChildLayout rely on to skip matrix work.
    if (scale == glm::vec2(1.0f) && unrotated) return glm::mat3(1.0f);
    glm::vec3 xAxis = t.localRotation * glm::vec3(1, 0, 0);
    float angle = std::atan2(xAxis.y, xAxis.x);
    float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 rs(c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, 0, 0, 1);
    // Read right to left: move the pivot to the origin, scale, rotate, move back.
    return Translation(pivotPoint) * rs * Translation(-pivotPoint);
}

}  // namespace

glm::vec2 Layout::ToCanvas(glm::vec2 p) const {
    return glm::vec2(toCanvas * glm::vec3(p, 1.0f));
}

bool Layout::ToLocal(glm::vec2 canvasPoint, glm::vec2& local) const {
    if (toCanvas == glm::mat3(1.0f)) {
        local = canvasPoint;
        return true;
    }
    // A scale of 0 on either axis leaves no inverse; local is then not written.
    if (std::abs(glm::determinant(toCanvas)) < 1e-8f) return false;
    local = glm::vec2(glm::inverse(toCanvas) * glm::vec3(canvasPoint, 1.0f));
    return true;
}

glm::vec2 Layout::ToScreen(glm::vec2 p) const {
    glm::vec2 c = ToCanvas(p);
    return canvas ? canvas->CanvasToScreen(c) : c;
}

bool Layout::ScreenToLocal(glm::vec2 windowPx, glm::vec2& local) const {
    if (!canvas) return false;
    return ToLocal(canvas->ScreenToCanvas(windowPx), local);
}

Layout CanvasLayout(Canvas& canvas) {
    Layout l;
    l.rect = {glm::vec2(0.0f), canvas.Size()};
    l.canvas = &canvas;
    return l;
}

Layout ChildLayout(const Layout& parent, const SceneObject& child) {
    auto* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    Layout l = parent;
    l.rect = rt->RectIn(parent.rect);
    glm::vec2 pivotPoint = l.rect.min + rt->pivot * l.rect.size();
    glm::mat3 own = PivotMatrix(*child.transform(), pivotPoint);
    if (own != glm::mat3(1.0f)) l.toCanvas = parent.toCanvas * own;
    return l;
}

bool LayoutOf(const SceneObject* obj, Layout& out) {
    Canvas* root = Canvas::RootOf(obj);
    if (!root) return false;
    std::vector<const SceneObject*> chain;
    // The root itself is left out, so asking for the root gives an empty chain and the plain
    // canvas layout.
    for (const SceneObject* o = obj; o != root->sceneObject(); o = o->transform()->parent()->sceneObject())
        chain.push_back(o);
    out = CanvasLayout(*root);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) out = ChildLayout(out, **it);
    return true;
}

}  // namespace hearth::ui
