/*
 * Turns anchors, pivot and offsets into rectangles, and sets those fields for common placements.
 * CanvasRect resolves the chain of parents down from the canvas through RectIn, while ScreenRect
 * goes through LayoutOf to include scale and rotation.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Layout.hpp"

namespace hearth::ui {

// With a parent 800 wide and the default fields, both anchors fall at 400, the size is 0 + 100 and
// the pivot lands at 400, so the rect spans 350 to 450.
Rect RectTransform::RectIn(const Rect& parent) const {
    glm::vec2 pmin = parent.min + anchorMin * parent.size();
    glm::vec2 pmax = parent.min + anchorMax * parent.size();
    glm::vec2 size = (pmax - pmin) + sizeDelta;
    glm::vec2 offset = anchoredPosition + glm::vec2(transform()->localPosition);
    glm::vec2 pivotPoint = pmin + (pmax - pmin) * pivot + offset;
    glm::vec2 min = pivotPoint - size * pivot;
    return {min, min + size};
}

namespace {
// The rect LayoutOf gives obj, without the matrices it also makes (panels
// fitted every frame ask only for this).
Rect RectBelow(const SceneObject* root, const SceneObject* obj, glm::vec2 canvasSize) {
    // The root's own RectTransform is not consulted. obj must be root or lie below it, since the
    // recursion ends only there.
    if (obj == root) return {glm::vec2(0.0f), canvasSize};
    const Rect parent = RectBelow(root, obj->transform()->parent()->sceneObject(), canvasSize);
    auto* rt = obj->GetComponent<RectTransform>();
    return rt ? rt->RectIn(parent) : parent;
}
}  // namespace

Rect RectTransform::CanvasRect() const {
    Canvas* root = Canvas::RootOf(sceneObject());
    return root ? RectBelow(root->sceneObject(), sceneObject(), root->Size()) : Rect{};
}

Rect RectTransform::ScreenRect() const {
    Layout l;
    if (!LayoutOf(sceneObject(), l)) return {};
    const glm::vec2 corners[] = {
        l.rect.min, {l.rect.max.x, l.rect.min.y}, l.rect.max, {l.rect.min.x, l.rect.max.y}};
    // The bounds start inside out so that the first corner replaces both. All four corners are
    // needed because rotation can make any of them the extreme.
    Rect r{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (glm::vec2 c : corners) {
        glm::vec2 p = l.ToScreen(c);
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    SetOffsets({left, bottom}, {-right, -top});
}

// Inverse of offsetMin and offsetMax for the current pivot, so set the pivot first. Stretch with
// left 10 and right 30 at pivot 0.5 gives sizeDelta -40 and anchoredPosition -10; in a parent 800
// wide that spans 10 to 770.
void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
}

}  // namespace hearth::ui
