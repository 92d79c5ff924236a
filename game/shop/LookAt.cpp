/*
 * Turns the object toward the live camera, skipping distances under 0.0001, where no usable
 * direction exists.
 */
#include "game/shop/LookAt.hpp"

#include <glm/glm.hpp>

#include "engine/render/Camera.hpp"

namespace Hearthline {

void LookAt::LateUpdate() {
    glm::vec3 eye = hearth::Camera::LivePose().position;
    if (glm::length(eye - transform()->position()) < 1e-4f) return;
    transform()->LookAt(eye);
}

}  // namespace Hearthline
