/*
 * Owns its scene objects and drives their components. Register files a component under each update
 * hook it declares, and the update methods walk those lists. Starts, delayed calls and destruction
 * are queued and handled when the frame loop asks for them. Forgetting a component only nulls its
 * list entries, which keeps positions stable during a walk; FlushDestroyed later removes the nulls
 * and frees destroyed objects.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"

namespace hearth {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
    SceneObject* o = objects_.back().get();
    if (parent) o->transform()->SetParent(parent, false);
    return o;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->isDestroyed()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (auto& o : objects_)
        if (!o->isDestroyed() && o->name == name && (includeInactive || o->activeInHierarchy())) return o.get();
    return nullptr;
}

void Scene::Register(Component* c) {
    components_.push_back(c);
    if (c->hooks_ & Component::kFixedUpdateHook) fixedUpdates_.push_back(c);
    if (c->hooks_ & Component::kUpdateHook) updates_.push_back(c);
    if (c->hooks_ & Component::kLateUpdateHook) lateUpdates_.push_back(c);
}

void Scene::ForgetComponent(Component* c) {
    for (auto* list : {&components_, &pendingStart_, &fixedUpdates_, &updates_, &lateUpdates_})
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
    componentsDirty_ = true;
}

void Scene::QueueStart(Component* c) {
    // The flag keeps a component from being queued twice before its Start has run.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void Scene::Activate() {
    if (activated_) return;
    activated_ = true;
    // Creation order; an object's components in the order they were added.
    // Walk a copy: an Awake may move its subtree out (DontDestroyOnLoad), and
    // the moved objects still wake.
    std::vector<SceneObject*> order;
    order.reserve(objects_.size());
    for (auto& o : objects_) order.push_back(o.get());
    for (SceneObject* o : order) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        // Pointers are copied first, so the walk does not depend on the object's own list staying
        // unchanged while its components wake.
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (auto* c : comps) c->Refresh();
    }
}

void Scene::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // The list is taken out before the walk, so a start queued from within a Start lands in the
    // fresh list and waits for the next call.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto* c : pending) {
        if (!c || c->destroyed_) continue;
        if (!c->live_) {
            // Disabled before it ever ran: Start waits for the next enable.
            c->startQueued_ = false;
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        c->Start();
    }
}

namespace {
template <class F>
void ForLive(std::vector<Component*>& list, F f) {
    // The size is fixed up front, so components registered during the walk join in the next one.
    // Indexing, unlike iterators, survives the list growing.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->isActiveAndEnabled()) f(c);
    }
}
}  // namespace

void Scene::FixedUpdate() {
    ForLive(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
}

void Scene::Update() {
    ForLive(updates_, [](Component* c) { c->Update(); });
}

void Scene::LateUpdate() {
    ForLive(lateUpdates_, [](Component* c) { c->LateUpdate(); });
}

void Scene::TickSystemsFixed() {
    for (auto& s : systems_) s->FixedTick();
}

void Scene::TickSystemsFrame() {
    for (auto& s : systems_) s->FrameTick();
}

void Scene::RunDelayedCalls() {
    if (delayed_.empty()) return;
    // Calls made by a delayed call wait for the next frame.
    size_t n = delayed_.size();
    // The second test covers the list shrinking while a call runs.
    for (size_t i = 0; i < n && i < delayed_.size(); ++i) {
        // The tolerance lets a call fire when rounding puts the clock just short of its time.
        if (delayed_[i].cancelled || Time::time + 1e-9 < delayed_[i].fireAt) continue;
        delayed_[i].cancelled = true;
        // The owner is looked up by id, so a call whose owner is gone is dropped without running.
        if (!Object::FindByInstanceID(delayed_[i].ownerId)) continue;
        // Copied because the call may add to delayed_, which can move its storage while the
        // function is still running.
        auto fn = delayed_[i].fn;
        fn();
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

void Scene::QueueDestroy(SceneObject* o) {
    if (std::find(destroyObjects_.begin(), destroyObjects_.end(), o) == destroyObjects_.end())
        destroyObjects_.push_back(o);
}

void Scene::QueueDestroy(Component* c) {
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), c) == destroyComponents_.end())
        destroyComponents_.push_back(c);
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    // OnDisable goes only to a component that is live, and OnDestroy further down only to one that
    // has woken, so each teardown callback answers an earlier step.
    if (c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
    c->StopAllSequences();
    c->CancelInvoke();
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    ForgetComponent(c);
}

void Scene::DestroyNow(SceneObject* o) {
    if (o->destroyed_) return;
    // A copy is needed: each child detaches itself at the end of its own DestroyNow, which changes
    // the parent's list. Children go before their parent.
    auto kids = o->transform()->children();
    for (auto* k : kids) DestroyNow(k->sceneObject());
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (auto* c : comps) DestroyComponentNow(c);
    // Systems are told while the object still exists and is not yet marked destroyed; its memory
    // stays until FlushDestroyed erases it from objects_.
    for (auto& s : systems_) s->OnObjectDestroyed(o);
    o->destroyed_ = true;
    o->transform()->DetachFromParent();
}

void Scene::FlushDestroyed() {
    // componentsDirty_ counts as work too, because Release leaves nulls in the lists without
    // queuing anything for destruction.
    if (destroyComponents_.empty() && destroyObjects_.empty() && !componentsDirty_) return;
    bool objectsGone = !destroyObjects_.empty();
    // Teardown callbacks may queue further destruction, so this repeats until both queues stay
    // empty.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto* c : comps) {
            if (c->destroyed_) continue;
            DestroyComponentNow(c);
            c->owner_->RemoveComponent(c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto* o : objs) DestroyNow(o);
        objectsGone = objectsGone || !objs.empty();
    }
    if (componentsDirty_) {
        for (auto* list : {&components_, &pendingStart_, &fixedUpdates_, &updates_, &lateUpdates_})
            std::erase(*list, nullptr);
        componentsDirty_ = false;
    }
    if (objectsGone)
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

void Scene::DestroyAll() {
    // Queuing the roots is enough, since DestroyNow works its way down to the children.
    for (auto& o : objects_)
        if (!o->transform()->parent()) QueueDestroy(o.get());
    FlushDestroyed();
    sequences_.Clear();
    delayed_.clear();
    // Systems go last because destroying the objects above still calls their OnObjectDestroyed.
    systems_.clear();
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject* o) {
    // The object must belong to this scene. Only this one object is handed over; its children need
    // their own Release.
    auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(it);
    for (auto& c : o->components_) ForgetComponent(c.get());
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
    for (auto& c : o->components_) {
        Register(c.get());
        // Release removed the entry from the old scene's queue but left startQueued_ set.
        // QueueStart would return early on that flag, so the component is pushed directly.
        if (c->startQueued_) pendingStart_.push_back(c.get());
    }
    objects_.push_back(std::move(o));
}

}  // namespace hearth
