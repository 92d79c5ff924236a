#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.hpp"
#include "engine/core/Sequence.hpp"

namespace hearth {

class SceneObject;
class Transform;
class Collider;
class Scene;
class Component;
void Destroy(Component* c);

// Old-to-new object map of an Instantiate, for components that point inside their own prefab.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    template <class T>
    T* Fix(T* p) const {
        if (!p) return p;
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }
    Transform* Fix(Transform* t) const;
    template <class T>
    void FixAll(T& list) const {
        for (auto& p : list) p = Fix(p);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Base of every behaviour. Hooks run as the engine's lifecycle table says:
// Awake when the object is first active in the hierarchy, OnEnable/OnDisable
// with the active state, Start before the first Update, OnDestroy at the end
// of the frame that destroyed it.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform* transform() const;
    Scene* scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDestroy() {}

    // Sequences stop with their component's object going inactive or being destroyed.
    int StartSequence(Sequence seq);
    void StopSequence(int id);
    void StopAllSequences();
    bool IsSequenceRunning(int id) const;

    // Delayed calls on scaled time.
    template <class T>
    void Invoke(void (T::*fn)(), float seconds) {
        InvokeKeyed(KeyOf(fn), [this, fn] { (static_cast<T*>(this)->*fn)(); }, seconds);
    }
    template <class T>
    void CancelInvoke(void (T::*fn)()) {
        CancelInvokeKeyed(KeyOf(fn));
    }
    template <class T>
    bool IsInvoking(void (T::*fn)()) const {
        return IsInvokingKeyed(KeyOf(fn));
    }
    void CancelInvoke();
    bool IsInvoking() const;

    // Copy for Instantiate; components that cannot be copied return nullptr.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After cloning, point references that lead inside the template at the copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    std::string TypeName() const;

    // Which per-frame hooks a component overrides, so the scene calls only those.
    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllHooks = 7 };

protected:
    void DeclareHooks(uint8_t hooks) { hooks_ = hooks; }

private:
    friend class SceneObject;
    friend class Scene;
    friend void Destroy(Component*);
    template <class F>
    static std::string KeyOf(F fn) {
        std::string key(sizeof(fn), '\0');
        std::memcpy(key.data(), &fn, sizeof(fn));
        return key;
    }
    void InvokeKeyed(std::string key, std::function<void()> fn, float seconds);
    void CancelInvokeKeyed(const std::string& key);
    bool IsInvokingKeyed(const std::string& key) const;
    // Brings the hook state in line with the object's active flag and enabled.
    void Refresh();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    uint8_t hooks_ = kAllHooks;
};

// Gives a component a copy-based Clone for Instantiate, and tells the scene
// which per-frame hooks it overrides.
template <class Derived, class Base = Component>
class Behaviour;
template <class Derived, class Base>
class Behaviour : public Base {
public:
    Behaviour() { this->DeclareHooks(OverriddenHooks()); }
    Behaviour(const Behaviour& other) : Base(other) { this->DeclareHooks(OverriddenHooks()); }

    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>)
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        else
            return nullptr;
    }

private:
    // A hook that Derived (or a class between it and Component) does not
    // declare still names Component's own, empty one.
    static constexpr uint8_t OverriddenHooks() {
        using Plain = void (Component::*)();
        uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&Derived::FixedUpdate), Plain>) h |= Component::kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&Derived::Update), Plain>) h |= Component::kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), Plain>) h |= Component::kLateUpdateHook;
        return h;
    }
};

}  // namespace hearth

// SceneObject defines Component::GetComponent once both types are complete.
#include "engine/core/SceneObject.hpp"
