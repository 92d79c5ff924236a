/*
 * Caches the collider's world shape and nearest Rigidbody until a changed stamp or setting makes
 * them stale, and enters or leaves the scene's PhysicsWorld on enable and disable.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace hearth {

WorldShape Collider::worldShape() const {
    const unsigned long long stamp = transform()->worldStamp();
    const auto settings = ShapeSettings();
    if (stamp != shapeStamp_ || settings != shapeSettings_) {
        shape_ = ComputeWorldShape();
        shapeStamp_ = stamp;
        shapeSettings_ = settings;
    }
    return shape_;
}

Rigidbody* Collider::attachedRigidbody() const {
    const std::uint64_t now = SceneObject::structureVersion();
    // A null result is kept too, so a collider without a body does not search its parents again.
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
