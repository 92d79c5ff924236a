#pragma once
#include <cstdint>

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

    virtual WorldShape worldShape() const = 0;
    // The Rigidbody on this object or its nearest parent that has one (kept
    // until any object's components or parent change: every tick asks).
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    mutable Rigidbody* body_ = nullptr;
    mutable std::uint64_t bodyVersion_ = UINT64_MAX;  // structure version body_ was found at
};

}  // namespace hearth

// Including the base gives every collider type, as users expect.
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
