/*
 * Turns the object toward the live camera's position, levelled to its own height when upright,
 * skipping near-zero distances.
 */
#include "engine/render/Billboard.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace hearth {

void Billboard::LateUpdate() {
    glm::vec3 eye = Camera::LivePose().position;
    glm::vec3 here = transform()->position();
    if (keepUpright) eye.y = here.y;
    if (glm::length(eye - here) < 1e-4f) return;
    transform()->LookAt(eye);
}

}  // namespace hearth
