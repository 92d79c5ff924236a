#include "engine/ui/UiTree.hpp"

#include <algorithm>

#include "engine/core/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace hearth::ui {
namespace {

void CollectCanvases(Scene& scene, std::vector<Canvas*>& out) {
    for (auto& o : scene.objects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto* c = o->GetComponent<Canvas>();
        if (c && c->enabled() && Canvas::RootOf(o.get()) == c) out.push_back(c);
    }
}

void Walk(SceneObject& obj, const Layout& layout, const NodeVisitor& visit) {
    visit(obj, layout);
    for (Transform* child : obj.transform()->children()) {
        SceneObject* co = child->sceneObject();
        if (co->isDestroyed() || !co->activeInHierarchy()) continue;
        Walk(*co, ChildLayout(layout, *co), visit);
    }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    Scene* active = SceneManager::GetActiveScene();
    Scene& persistent = SceneManager::PersistentScene();
    if (active && active != &persistent) CollectCanvases(*active, out);
    CollectCanvases(persistent, out);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void WalkCanvas(Canvas& canvas, const NodeVisitor& visit) {
    Walk(*canvas.sceneObject(), CanvasLayout(canvas), visit);
}

void WalkAll(const NodeVisitor& visit) {
    for (Canvas* c : CanvasesInDrawOrder()) WalkCanvas(*c, visit);
}

bool IsRaycastTarget(const SceneObject& obj) {
    for (auto& comp : obj.components()) {
        if (!comp->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(comp.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Selectable*>(comp.get())) return true;
    }
    return false;
}

Hit RaycastTop(glm::vec2 windowPx) {
    Hit top;
    WalkAll([&](SceneObject& obj, const Layout& layout) {
        if (!IsRaycastTarget(obj)) return;
        glm::vec2 local;
        if (layout.ScreenToLocal(windowPx, local) && layout.rect.Contains(local)) top = {&obj, layout};
    });
    return top;
}

Selectable* HandlerOf(SceneObject* obj) {
    Canvas* root = Canvas::RootOf(obj);
    for (SceneObject* o = obj; o; o = o->transform()->parent() ? o->transform()->parent()->sceneObject() : nullptr) {
        for (auto* s : o->GetComponents<Selectable>())
            if (s->enabled()) return s;
        if (root && o == root->sceneObject()) break;
    }
    return nullptr;
}

}  // namespace hearth::ui
