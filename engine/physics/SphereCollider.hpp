#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.hpp"

namespace hearth {

// A sphere in the object's local space, scaled by the largest axis of the
// object's scale.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    WorldShape ComputeWorldShape() const override;
    std::pair<glm::vec3, glm::vec3> ShapeSettings() const override { return {center, glm::vec3(radius)}; }
};

}  // namespace hearth
