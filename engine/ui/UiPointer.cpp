/*
 * Turns pointer positions into down, drag, up and click calls on the widget that handles what lies
 * under them. The shared g_pointer carries a press from PointerDown to PointerUp, so drags and the
 * release go to the widget first pressed, even after the pointer has left it. Selectable's press
 * and hover queries read the same state.
 */
#include "engine/ui/UiPointer.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiDraw.hpp"
#include "engine/ui/UiTree.hpp"

namespace hearth::ui {
namespace {

struct PointerState {
    Handle<Selectable> pressed;
    Handle<Selectable> hovered;
    glm::vec2 position{0.0f};
    bool seen = false;  // any pointer event yet
    bool held = false;  // the press began on a raycast target
    // Hover is found again at most once a frame, when asked: a mouse sends
    // many moves a frame, and UI can change under a pointer that stays still.
    bool hoverStale = true;
    uint64_t hoverFrame = 0;
};
PointerState g_pointer;

// Without a layout, rect and local keep their defaults and only windowPx is set.
PointerEvent EventFor(const Selectable& s, glm::vec2 px) {
    PointerEvent e;
    e.windowPx = px;
    Layout l;
    if (LayoutOf(s.sceneObject(), l)) {
        e.rect = l.rect;
        l.ScreenToLocal(px, e.local);
    }
    return e;
}

Selectable* HandlerUnder(glm::vec2 px, bool& hitAnything) {
    Hit hit = RaycastTop(px);
    hitAnything = hit.object != nullptr;
    return hit.object ? HandlerOf(hit.object) : nullptr;
}

Selectable* Hovered() {
    if (!g_pointer.seen) return nullptr;
    if (g_pointer.hoverStale || g_pointer.hoverFrame != Time::frameCount) {
        bool hit = false;
        g_pointer.hovered = HandlerUnder(g_pointer.position, hit);
        g_pointer.hoverStale = false;
        g_pointer.hoverFrame = Time::frameCount;
    }
    return g_pointer.hovered.Get();
}

// Takes the result of a raycast just made, so Hovered need not repeat it this frame.
void Seen(glm::vec2 px, Selectable* hovered) {
    g_pointer.position = px;
    g_pointer.seen = true;
    g_pointer.hovered = hovered;
    g_pointer.hoverStale = false;
    g_pointer.hoverFrame = Time::frameCount;
}

}  // namespace

bool Selectable::isPressed() const {
    return g_pointer.pressed.Get() == this;
}
bool Selectable::isPointerInside() const {
    return Hovered() == this;
}

// Drops a press without sending OnPointerUp, and nothing counts as hovered until the next event.
void ResetPointer() {
    g_pointer = {};
}
glm::vec2 PointerPosition() {
    return g_pointer.position;
}
bool IsPointerHeld() {
    return g_pointer.held;
}

bool PointerDown(glm::vec2 px) {
    bool hit = false;
    Selectable* target = HandlerUnder(px, hit);
    Seen(px, target);
    InputField* focused = InputField::Focused();
    // Pressing anything but the focused field ends its editing, empty space included, before the
    // new target hears of the press.
    if (focused && focused != target) focused->DeactivateInputField();
    g_pointer.pressed = target;
    // Can be true with no target: something was hit that has no handler, and the UI still takes
    // the event.
    g_pointer.held = hit;
    if (target) target->OnPointerDown(EventFor(*target, px));
    return hit;
}

void PointerMove(glm::vec2 px) {
    g_pointer.position = px;
    g_pointer.seen = true;
    // Ten moves and then one hover query in a frame cost a single raycast.
    g_pointer.hoverStale = true;
    Selectable* pressed = g_pointer.pressed.Get();
    if (pressed && pressed->isActiveAndEnabled()) pressed->OnDrag(EventFor(*pressed, px));
}

bool PointerUp(glm::vec2 px) {
    bool took = g_pointer.held;
    Selectable* pressed = g_pointer.pressed.Get();
    // Cleared before the callbacks, so isPressed is already false inside OnPointerUp and
    // OnPointerClick.
    g_pointer.pressed = {};
    g_pointer.held = false;
    bool hit = false;
    Selectable* over = HandlerUnder(px, hit);
    Seen(px, over);
    if (pressed && pressed->isActiveAndEnabled()) {
        pressed->OnPointerUp(EventFor(*pressed, px));
        if (over == pressed) pressed->OnPointerClick();
    }
    return took;
}

}  // namespace hearth::ui
