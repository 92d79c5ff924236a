#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.hpp"

namespace hearth {

// A box in the object's local space. In the world it is an oriented box that
// follows the object's position, rotation and (lossy) scale.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    WorldShape ComputeWorldShape() const override;
    std::pair<glm::vec3, glm::vec3> ShapeSettings() const override { return {center, size}; }
};

}  // namespace hearth
