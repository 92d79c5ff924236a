#include "engine/physics/Collider.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace hearth {

Rigidbody* Collider::attachedRigidbody() const {
    return sceneObject() ? sceneObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    scene()->GetSystem<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(this);
}

}  // namespace hearth
