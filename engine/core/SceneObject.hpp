#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace hearth {

class Component;
class Scene;
class SceneObject;
void Destroy(SceneObject* obj);
void Destroy(Component* c);
void DontDestroyOnLoad(SceneObject* obj);

// An object of a scene: name, tag, active flag, placement, components.
// Owned by its scene; users never delete it (use Destroy).
class SceneObject : public Object {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddClonedComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children())
            if (auto* t = child->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : transform_.children())
            child->sceneObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->sceneObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool isDestroyed() const { return destroyed_; }

    // Called by Transform when the parent changes.
    void OnParentChanged();

    // Grows with every change of any object's components or parent, so a
    // lookup through the hierarchy can be kept until the next change.
    static std::uint64_t structureVersion() { return structureVersion_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(SceneObject*);
    Component* Attach(std::unique_ptr<Component> c);
    void RefreshHierarchy();
    void RemoveComponent(Component* c);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    inline static std::uint64_t structureVersion_ = 0;
};

// Scene-object operations with the engine's semantics.
void Destroy(SceneObject* obj);
void Destroy(Component* c);
// Deep copy of a scene object and its children into the scene of parent (or
// the active scene), under parent, keeping the template's local placement.
SceneObject* Instantiate(const SceneObject* tmpl, Transform* parent = nullptr);
// Moves a root object (and its children) into the persistent scene.
void DontDestroyOnLoad(SceneObject* obj);

}  // namespace hearth

namespace hearth {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
}  // namespace hearth
