#include "engine/physics/Collider.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace hearth {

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
