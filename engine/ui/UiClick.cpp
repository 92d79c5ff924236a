/*
 * Finds UI objects by name and operates or describes them for automation. Click and SetSlider
 * share FindReachable, which runs each candidate through Reachable and settles on the first that
 * passes, or else on the most telling reason for refusal. ListWidgets and FindWidget skip those
 * checks and simply visit what WalkAll yields.
 */
#include "engine/ui/UiClick.hpp"

#include <fmt/format.h>

#include <functional>

#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDraw.hpp"
#include "engine/ui/UiTree.hpp"

namespace hearth::ui {
namespace {

std::vector<SceneObject*> ObjectsNamed(const std::string& name) {
    std::vector<SceneObject*> out;
    auto collect = [&](Scene& scene) {
        for (auto& o : scene.objects())
            if (!o->isDestroyed() && o->name == name) out.push_back(o.get());
    };
    Scene* active = SceneManager::GetActiveScene();
    Scene& persistent = SceneManager::PersistentScene();
    // The persistent scene is collected below in any case, so without this test its objects would
    // be listed twice when it is also the active one.
    if (active && active != &persistent) collect(*active);
    collect(persistent);
    return out;
}

// How far a widget got through the checks a player's tap meets; the reason
// is empty once it can be pressed at `at`.
struct Reach {
    // Grows with each check passed; FindReachable compares it to choose which failure to report.
    int stage = 0;
    std::string reason;
    glm::vec2 at{0.0f};
};

// The checks run in the order of their stage numbers, and a new one must keep that order or the
// reported reason will mislead. Only the centre of the rect is tested, so a widget covered just
// there counts as blocked.
Reach Reachable(SceneObject& obj, Selectable& widget, const std::string& kind) {
    const std::string& name = obj.name;
    if (!obj.activeInHierarchy()) return {1, fmt::format("{} '{}' is hidden", kind, name)};
    Canvas* canvas = Canvas::RootOf(&obj);
    if (!canvas || !canvas->enabled()) return {2, fmt::format("{} '{}' is on no canvas on show", kind, name)};
    if (!widget.enabled()) return {3, fmt::format("{} '{}' is disabled", kind, name)};
    if (!widget.interactable) return {4, fmt::format("{} '{}' is not interactable", kind, name)};
    Layout l;
    LayoutOf(&obj, l);
    glm::vec2 c = l.ToScreen(l.rect.center());
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width) ||
        c.y > static_cast<float>(Screen::height))
        return {5, fmt::format("{} '{}' is off screen", kind, name)};
    Hit hit = RaycastTop(c);
    if (!hit.object) return {6, fmt::format("{} '{}' cannot be hit at its centre", kind, name)};
    // The object hit may be another one than obj, such as a label on a button, as long as its
    // handler is this widget.
    if (HandlerOf(hit.object) != &widget)
        return {6, fmt::format("{} '{}' is blocked by '{}'", kind, name, hit.object->name)};
    return {7, {}, c};
}

template <class W>
W* FindReachable(const std::string& name, const std::string& kind, std::string* why, glm::vec2& at) {
    std::vector<SceneObject*> named = ObjectsNamed(name);
    // Stage 0 stands for no candidate at all. Reachable starts at 1, so any object with the right
    // component replaces this reason.
    Reach best{0, fmt::format("there is no object named '{}'", name)};
    if (!named.empty()) best.reason = fmt::format("'{}' is not a {}", name, kind);
    for (SceneObject* o : named) {
        auto* w = o->GetComponent<W>();
        if (!w) continue;
        Reach r = Reachable(*o, *w, kind);
        if (r.reason.empty()) {
            at = r.at;
            return w;
        }
        // With two buttons of one name, one hidden (1) and one blocked (6), the caller hears about
        // the blocked one. Ties keep the earlier object.
        if (r.stage > best.stage) best = r;
    }
    if (why) *why = best.reason;
    return nullptr;
}

std::string PathOf(const SceneObject& obj) {
    std::string path = obj.name;
    // Parents are put in front while walking up, so Play under Panel under Menu becomes
    // Menu/Panel/Play.
    for (const Transform* t = obj.transform()->parent(); t; t = t->parent())
        path = t->sceneObject()->name + "/" + path;
    return path;
}

}  // namespace

bool Click(const std::string& name, std::string* why) {
    glm::vec2 at;
    if (!FindReachable<Button>(name, "button", why, at)) return false;
    // Goes through the pointer functions at the tested point rather than calling the button, so
    // the press is dispatched like other input.
    PointerDown(at);
    PointerUp(at);
    return true;
}

bool SetSlider(const std::string& name, float value, std::string* why) {
    glm::vec2 at;
    auto* slider = FindReachable<Slider>(name, "slider", why, at);
    if (!slider) return false;
    // Sets the value directly, without pointer events; the position found serves only the
    // reachability check.
    slider->SetValue(value);
    return true;
}

std::vector<WidgetInfo> ListWidgets() {
    std::vector<WidgetInfo> out;
    WalkAll([&](SceneObject& obj, const Layout&) {
        WidgetInfo w;
        w.name = obj.name;
        w.path = PathOf(obj);
        // An input field takes precedence, so its own text is reported rather than that of a Text
        // on the same object.
        if (auto* field = obj.GetComponent<InputField>()) {
            w.hasText = true;
            w.text = field->text;
        } else if (auto* text = obj.GetComponent<Text>()) {
            w.hasText = true;
            w.text = text->text;
        }
        if (auto* button = obj.GetComponent<Button>()) {
            w.isButton = true;
            w.interactable = button->IsInteractable();
        }
        if (auto* slider = obj.GetComponent<Slider>()) {
            w.isSlider = true;
            // Overwrites the button's answer if an object carries both components.
            w.interactable = slider->IsInteractable();
            w.value = slider->value();
        }
        out.push_back(std::move(w));
    });
    return out;
}

SceneObject* FindWidget(const std::string& name) {
    SceneObject* found = nullptr;
    WalkAll([&](SceneObject& obj, const Layout&) {
        // The callback can't stop the walk, so !found is what keeps the first match from being
        // replaced by later ones.
        if (!found && obj.name == name) found = &obj;
    });
    return found;
}

}  // namespace hearth::ui
