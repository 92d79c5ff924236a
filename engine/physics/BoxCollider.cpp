/*
 * Builds the oriented world box from the transform, with abs keeping the half extents from going
 * negative under a mirrored scale.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/Transform.hpp"

namespace hearth {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform* t = transform();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = t->TransformPoint(center);
    s.axes = glm::mat3_cast(t->rotation());
    s.half = glm::abs(size * t->lossyScale()) * 0.5f;
    return s;
}

}  // namespace hearth
