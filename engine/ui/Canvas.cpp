#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Screen.hpp"

namespace hearth::ui {
namespace {

// Kept so that finding the canvases does not search every object of the scenes.
std::vector<Handle<Canvas>>& LiveCanvases() {
    static std::vector<Handle<Canvas>> live;
    return live;
}

}  // namespace

void Canvas::OnEnable() {
    LiveCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(LiveCanvases(), Handle<Canvas>(this));
}

std::vector<Canvas*> Canvas::Live() {
    std::vector<Canvas*> out;
    for (auto& h : LiveCanvases())
        if (Canvas* c = h.Get()) out.push_back(c);
    return out;
}

float Canvas::ScaleFactor() const {
    glm::vec2 screen{std::max(Screen::width, 1), std::max(Screen::height, 1)};
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    // Blending in log space keeps a doubled width and a halved height neutral.
    float logW = std::log2(screen.x / ref.x);
    float logH = std::log2(screen.y / ref.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float ui = std::clamp(uiScale, 0.25f, 4.0f);
    return std::exp2(logW + (logH - logW) * match) * (growsWithUiScale ? ui : std::min(ui, 1.0f));
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(std::max(Screen::width, 1), std::max(Screen::height, 1)) / ScaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 px) const {
    float s = ScaleFactor();
    return {px.x / s, (static_cast<float>(Screen::height) - px.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    float s = ScaleFactor();
    return {p.x * s, static_cast<float>(Screen::height) - p.y * s};
}

Canvas* Canvas::RootOf(const SceneObject* obj) {
    // Asked for the same few objects every frame (layouts, fits): the answers
    // are kept until any object's parent or components change.
    struct Known {
        const SceneObject* obj = nullptr;
        Canvas* root = nullptr;
    };
    static std::array<Known, 8> known;
    static size_t next = 0;
    static std::uint64_t version = 0;
    if (!obj) return nullptr;
    if (version != SceneObject::structureVersion()) {
        known = {};
        version = SceneObject::structureVersion();
    }
    for (const Known& k : known)
        if (k.obj == obj) return k.root;
    Canvas* root = nullptr;
    for (const Transform* t = obj->transform(); t; t = t->parent())
        if (auto* c = t->sceneObject()->GetComponent<Canvas>()) root = c;
    known[next++ % known.size()] = {obj, root};
    return root;
}

}  // namespace hearth::ui
