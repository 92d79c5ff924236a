/*
 * Puts the live UI into one back-to-front order and answers pointer questions from that order.
 * Root canvases are sorted first, then each tree is walked depth-first, with every child's layout
 * derived from its parent's on the way down. The hit test runs the same walk and keeps the last
 * match, so what catches the pointer agrees with what is drawn on top. Nothing is cached: each
 * call sorts and walks afresh.
 */
#include "engine/ui/UiTree.hpp"

#include <algorithm>

#include "engine/core/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace hearth::ui {
namespace {

// Only children are tested for being destroyed or inactive; the caller answers for obj itself. A
// skipped child takes its whole subtree with it.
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
    Scene* active = SceneManager::GetActiveScene();
    Scene* persistent = &SceneManager::PersistentScene();
    struct Entry {
        Canvas* canvas;
        int sceneRank;
        int created;  // object ids grow with creation
    };
    std::vector<Entry> entries;
    for (Canvas* c : Canvas::Live()) {
        SceneObject* o = c->sceneObject();
        Scene* s = o->scene();
        // A canvas nested in another is reached by the walk of its root; listing it here too would
        // visit its objects twice.
        if (o->isDestroyed() || (s != active && s != persistent) || Canvas::RootOf(o) != c) continue;
        entries.push_back({c, s == persistent ? 1 : 0, o->GetInstanceID()});
    }
    // std::sort is not stable, so the creation id settles full ties. Orders 5 (persistent), 5
    // (active) and 2 come out as 2, active 5, persistent 5.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        if (a.sceneRank != b.sceneRank) return a.sceneRank < b.sceneRank;
        return a.created < b.created;
    });
    std::vector<Canvas*> out;
    for (auto& e : entries) out.push_back(e.canvas);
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
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        glm::vec2 p = canvas->ScreenToCanvas(windowPx);
        WalkCanvas(*canvas, [&](SceneObject& obj, const Layout& layout) {
            glm::vec2 local;
            // A later hit overwrites an earlier one. With no hit at all, top.object stays null.
            if (layout.ToLocal(p, local) && layout.rect.Contains(local) && IsRaycastTarget(obj))
                top = {&obj, layout};
        });
    }
    return top;
}

Selectable* HandlerOf(SceneObject* obj) {
    Canvas* root = Canvas::RootOf(obj);
    for (SceneObject* o = obj; o;
         o = o->transform()->parent() ? o->transform()->parent()->sceneObject() : nullptr) {
        for (auto* s : o->GetComponents<Selectable>())
            if (s->enabled()) return s;
        // Tested after the lookup, so a Selectable on the canvas object itself still counts.
        if (root && o == root->sceneObject()) break;
    }
    return nullptr;
}

}  // namespace hearth::ui
