#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/core/SequenceRunner.hpp"

namespace hearth {

class Component;

// A set of scene objects with the per-frame work of their components.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isActivated() const { return activated_; }

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Objects in creation order (children included).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> RootObjects() const;
    // First object of that name that is active in the hierarchy (or any, if includeInactive).
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    // Awake and OnEnable for every object active then, in creation order.
    void Activate();

    // Frame phases, called by the engine loop.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void RunDelayedCalls();
    void TickSequences(bool endOfFrame) { sequences_.Tick(endOfFrame); }
    void FlushDestroyed();
    // Ends every object at once (scene unload).
    void DestroyAll();

    SequenceRunner& sequences() { return sequences_; }

    // Scene-level systems (physics, navigation, tweens) attach here so that
    // they live and die with the scene.
    struct System {
        virtual ~System() = default;
        virtual void FixedTick() {}   // after FixedUpdate, each fixed tick
        virtual void FrameTick() {}   // after sequences, before LateUpdate (tweens, crowd)
        virtual void OnObjectDestroyed(SceneObject*) {}
    };
    void TickSystemsFixed();
    void TickSystemsFrame();
    template <class T>
    T& GetSystem() {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(SceneObject*);

    struct DelayedCall {
        int ownerId;
        std::string key;
        double fireAt;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void Register(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(SceneObject* o);
    void QueueDestroy(Component* c);
    void DestroyNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    std::unique_ptr<SceneObject> Release(SceneObject* o);
    void Adopt(std::unique_ptr<SceneObject> o);

    int buildIndex_;
    std::string name_;
    bool activated_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // creation order; nulls compacted at frame end
    // Those that override each per-frame hook, in creation order.
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    void ForgetComponent(Component* c);
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<DelayedCall> delayed_;
    SequenceRunner sequences_;
    std::vector<std::unique_ptr<System>> systems_;
    bool componentsDirty_ = false;
};

}  // namespace hearth
