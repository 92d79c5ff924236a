#include "engine/physics/Collider.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace hearth {

WorldShape Collider::worldShape() const {
    if (ShapeCurrent()) return shape_;
    shape_ = ComputeWorldShape();
    shapeSettings_ = ShapeSettings();
    shapeChain_.clear();
    for (const Transform* t = transform(); t; t = t->parent())
        shapeChain_.push_back({t->localPosition, t->localRotation, t->localScale});
    return shape_;
}

bool Collider::ShapeCurrent() const {
    if (shapeChain_.empty() || ShapeSettings() != shapeSettings_) return false;
    size_t i = 0;
    for (const Transform* t = transform(); t; t = t->parent(), ++i) {
        if (i == shapeChain_.size()) return false;
        const Link& l = shapeChain_[i];
        if (l.position != t->localPosition || l.rotation != t->localRotation || l.scale != t->localScale)
            return false;
    }
    return i == shapeChain_.size();
}

Rigidbody* Collider::attachedRigidbody() const {
    const std::uint64_t now = SceneObject::structureVersion();
    if (bodyVersion_ != now) {
        body_ = sceneObject() ? sceneObject()->GetComponentInParent<Rigidbody>() : nullptr;
        bodyVersion_ = now;
    }
    return body_;
}

void Collider::OnEnable() {
    scene()->GetSystem<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

}  // namespace hearth
