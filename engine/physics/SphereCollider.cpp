/*
 * Builds the world sphere, with the radius scaled by the largest absolute scale component: 0.5
 * under scale (1, -3, 2) gives 1.5.
 */
#include "engine/physics/SphereCollider.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"

namespace hearth {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform* t = transform();
    glm::vec3 scale = glm::abs(t->lossyScale());
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = t->TransformPoint(center);
    s.radius = radius * std::max({scale.x, scale.y, scale.z});
    return s;
}

}  // namespace hearth
