/*
 * Creates, copies and moves scene objects while keeping their active state and their components in
 * step. Attaching, switching and reparenting all end in Refresh calls on the components affected,
 * whereas Destroy only queues work in the owning scene. Instantiate builds its copy switched off,
 * redirects the references and only then switches it on. DontDestroyOnLoad hands ownership of a
 * whole tree to the persistent scene.
 */
#include "engine/core/SceneObject.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace hearth {

// Goes through the owning object, because CloneTree records objects and components in the map but
// not transforms.
Transform* CloneMap::Fix(Transform* t) const {
    if (!t) return t;
    auto* o = Fix(t->sceneObject());
    return o->transform();
}

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

SceneObject::~SceneObject() {
    ++structureVersion_;
    transform_.DetachFromParent();
    // Children may outlive this object. Without a parent pointer they skip the detach step later
    // and never touch this freed child list.
    for (auto* c : transform_.children_) c->parent_ = nullptr;
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before Register and Refresh, which both receive the component; its own
    // GetComponent returns null without one.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ++structureVersion_;
    scene_->Register(raw);
    raw->Refresh();
    return raw;
}

void SceneObject::RemoveComponent(Component* c) {
    std::erase_if(components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    ++structureVersion_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy();
}

void SceneObject::OnParentChanged() { RefreshHierarchy(); }

void SceneObject::RefreshHierarchy() {
    const Transform* p = transform_.parent();
    // An object switched on under an inactive parent stays inactive in the hierarchy. The parent's
    // flag is read, not recomputed, so updates must run from the top down.
    bool now = activeSelf_ && (!p || p->sceneObject()->activeInHierarchy_);
    activeInHierarchy_ = now;
    // Components may change the hierarchy from their hooks, so walk copies.
    std::vector<Component*> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.push_back(c.get());
    for (auto* c : comps) c->Refresh();
    auto kids = transform_.children();
    for (auto* k : kids) k->sceneObject()->RefreshHierarchy();
}

void Destroy(SceneObject* obj) {
    if (obj && !obj->destroyed_) obj->scene_->QueueDestroy(obj);
}

void Destroy(Component* c) {
    if (c && c->owner_ && !c->destroyed_) c->owner_->scene_->QueueDestroy(c);
}

namespace {

SceneObject* CloneTree(const SceneObject* src, Scene& scene, Transform* parent, CloneMap& map,
                       std::vector<Component*>& made) {
    SceneObject* dst = scene.CreateObject(src->name, nullptr);
    // Switched off before any component is attached, so the Refresh in Attach sees an inactive
    // object while references may still point into the template.
    dst->SetActive(false);
    if (parent) dst->transform()->SetParent(parent, false);
    dst->tag = src->tag;
    const Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->localPosition = st->localPosition;
    dt->localRotation = st->localRotation;
    dt->localScale = st->localScale;
    map.Add(src, dst);
    for (auto& c : src->components()) {
        auto copy = c->Clone();
        if (!copy) {
            Log::Warning("Instantiate: {} on '{}' cannot be copied and was left out", c->TypeName(), src->name);
            continue;
        }
        Component* raw = copy.get();
        map.Add(c.get(), raw);
        dst->AddClonedComponent(std::move(copy));
        made.push_back(raw);
    }
    for (auto* child : st->children()) {
        SceneObject* k = CloneTree(child->sceneObject(), scene, dt, map, made);
        // The copied root is still off, so restoring a child's own flag does not make it active in
        // the hierarchy yet.
        k->SetActive(child->sceneObject()->activeSelf());
    }
    return dst;
}

}  // namespace

SceneObject* Instantiate(const SceneObject* tmpl, Transform* parent) {
    if (!tmpl) return nullptr;
    // The parent's scene wins, then the active scene, then the template's own.
    Scene* scene = parent ? parent->sceneObject()->scene() : SceneManager::GetActiveScene();
    if (!scene) scene = tmpl->scene();
    CloneMap map;
    std::vector<Component*> made;
    SceneObject* root = CloneTree(tmpl, *scene, parent, map, made);
    // Runs after the whole tree exists, so a reference from the first child to the last one can be
    // resolved too.
    for (auto* c : made) c->RemapReferences(map);
    root->SetActive(tmpl->activeSelf());
    return root;
}

void DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    Transform* t = obj->transform();
    while (t->parent()) t = t->parent();
    Scene& persistent = SceneManager::PersistentScene();
    SceneObject* root = t->sceneObject();
    if (root->scene_ == &persistent) return;
    Scene* from = root->scene_;
    // Move the whole subtree, keeping creation order.
    std::vector<SceneObject*> subtree;
    // Collected before moving, because Release takes objects out of the list being walked.
    // IsChildOf is true for the root itself, so the root is included.
    for (auto& o : from->objects_)
        if (o->transform()->IsChildOf(t)) subtree.push_back(o.get());
    for (auto* o : subtree) {
        auto owned = from->Release(o);
        o->scene_ = &persistent;
        persistent.Adopt(std::move(owned));
    }
}

}  // namespace hearth
