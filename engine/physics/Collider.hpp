#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/physics/Geometry.hpp"

namespace hearth {

class PhysicsWorld;
class Rigidbody;

// Base of the box and sphere colliders. An enabled collider on an active
// object takes part in its scene's PhysicsWorld: a trigger reports overlaps
// with movers (objects carrying a Rigidbody, on themselves or a parent); a
// solid one blocks the player's moves.
class Collider : public Component {
public:
    bool isTrigger = false;

    // The shape in the world. Worked out again only when the collider's own
    // settings or a transform between it and the root have changed: most
    // colliders stand still, and every tick asks for every one.
    WorldShape worldShape() const;
    // The Rigidbody on this object or its nearest parent that has one (kept
    // until any object's components or parent change: every tick asks).
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}
    virtual WorldShape ComputeWorldShape() const = 0;
    // What the shape is made of besides the transforms (centre, and size or radius).
    virtual std::pair<glm::vec3, glm::vec3> ShapeSettings() const = 0;

private:
    friend class PhysicsWorld;
    // What the cached shape was worked out from.
    mutable unsigned long long shapeStamp_ = 0;  // the transform's world stamp (0: never)
    mutable std::pair<glm::vec3, glm::vec3> shapeSettings_{};
    mutable WorldShape shape_;
    PhysicsWorld* world_ = nullptr;
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t bodyVersion_ = UINT64_MAX;  // structure version body_ was found at
};

}  // namespace hearth

// Including the base gives every collider type, as users expect.
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
