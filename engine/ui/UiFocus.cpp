/*
 * Keeps a focus ring on widgets that a tap could reach, and presses the focused one through the
 * pointer code. What lasts between calls is a handle to the widget and the centre it was last seen
 * at. Next and Move take a new list from PressableButtons, choose an entry and pass it to FocusOn,
 * which sets both together. Press goes through PointerDown and PointerUp, so a button reacts by
 * the same path as to a real tap.
 */
#include "engine/ui/UiFocus.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Object.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiDraw.hpp"
#include "engine/ui/UiTree.hpp"

namespace hearth::ui {
namespace {

Handle<Selectable>& Focused() {
    static Handle<Selectable> focused;
    return focused;
}

// Where the ring was last seen, so that after its button hides or locks the
// d-pad goes on from there rather than from the first button.
std::optional<glm::vec2>& LastCentre() {
    static std::optional<glm::vec2> centre;
    return centre;
}

void FocusOn(const PressableButton& p) {
    Focused() = Handle<Selectable>(p.button);
    LastCentre() = p.centre;
}

// Opposite corners are sorted again per axis, since y points down in the window and the lower
// corner of the layout may become the upper one.
Rect ScreenRectOf(const Layout& l) {
    const glm::vec2 a = l.ToScreen(l.rect.min), b = l.ToScreen(l.rect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

bool OnScreen(glm::vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width) &&
           p.y <= static_cast<float>(Screen::height);
}

// A null b gives -1 too, so callers treat "no focus" and "focused but not pressable now" alike.
int IndexOf(const std::vector<PressableButton>& all, const Selectable* b) {
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].button == b) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<PressableButton> PressableButtons() {
    std::vector<PressableButton> out;
    WalkAll([&](SceneObject& obj, const Layout& l) {
        Selectable* button = obj.GetComponent<Button>();
        if (!button) button = obj.GetComponent<Slider>();
        if (!button || !button->IsInteractable()) return;
        const Rect r = ScreenRectOf(l);
        const glm::vec2 c = r.center();
        if (!OnScreen(c)) return;
        // The object hit may be another than obj, such as a part of the widget; what counts is
        // that its handler is this widget.
        Hit hit = RaycastTop(c);
        if (!hit.object || HandlerOf(hit.object) != button) return;
        out.push_back({button, c, r});
    });
    return out;
}

bool Focus::Current(PressableButton& out) {
    Selectable* b = Focused().Get();
    if (!b) return false;
    for (const PressableButton& p : PressableButtons())
        if (p.button == b) {
            out = p;
            LastCentre() = p.centre;
            return true;
        }
    // The handle stays set, so a widget that becomes pressable again has the ring back.
    return false;
}

Selectable* Focus::Current() {
    PressableButton p;
    return Current(p) ? p.button : nullptr;
}

void Focus::Next(bool backwards) {
    const auto all = PressableButtons();
    if (all.empty()) return Clear();
    const int n = static_cast<int>(all.size());
    const int at = IndexOf(all, Focused().Get());
    // Stepping back adds n - 1 to keep the index from going negative: with 4 buttons, from 0 it
    // gives 3 % 4 = 3.
    const int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
    FocusOn(all[static_cast<size_t>(next)]);
}

void Focus::Move(glm::vec2 direction) {
    const auto all = PressableButtons();
    const int at = IndexOf(all, Focused().Get());
    if (at < 0 && !LastCentre()) return Next();
    const Selectable* current = at < 0 ? nullptr : all[static_cast<size_t>(at)].button;
    const glm::vec2 from = at < 0 ? *LastCentre() : all[static_cast<size_t>(at)].centre;
    // The direction must not be zero, as normalize divides by its length.
    const glm::vec2 dir = glm::normalize(glm::vec2(direction.x, -direction.y));  // window y points down
    // Within 45 degrees of the direction first, so "up" never lands on a
    // button level with this one; else anything on that side.
    auto best = [&](bool inCone) -> const PressableButton* {
        float bestScore = std::numeric_limits<float>::max();
        const PressableButton* chosen = nullptr;
        for (const PressableButton& p : all) {
            const glm::vec2 d = p.centre - from;
            const float along = glm::dot(d, dir);
            if (p.button == current || along <= 1.0f) continue;
            const float across = glm::length(d - along * dir);
            if (inCone && across > along) continue;
            // Straight ahead beats a little nearer but off to the side.
            const float score = along + 2.0f * across;
            // One 100 ahead and level scores 100, one 80 ahead and 20 aside scores 120, so the
            // first wins. On equal scores the earlier in drawing order stays.
            if (score < bestScore) {
                bestScore = score;
                chosen = &p;
            }
        }
        return chosen;
    };
    const PressableButton* chosen = best(true);
    if (!chosen) chosen = best(false);
    if (chosen) return FocusOn(*chosen);
    if (at < 0) Next();  // nothing that way from a lost ring: start over
}

bool Focus::Press() {
    PressableButton p;
    if (!Current(p) || !dynamic_cast<Button*>(p.button)) return false;
    // Down and up share one point, so the release finds the same handler and ends in a click,
    // unless the down event changed the UI.
    PointerDown(p.centre);
    PointerUp(p.centre);
    return true;
}

void Focus::Clear() {
    Focused() = Handle<Selectable>();
    LastCentre().reset();
}

}  // namespace hearth::ui
