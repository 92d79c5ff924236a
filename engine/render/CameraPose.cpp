#include "engine/render/CameraPose.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hearth {

float CameraPose::yawDegrees() const {
    glm::vec3 f = forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Left-handed like the scene maths (x right when looking along +z), so the
// renderer winds front faces clockwise on screen.
glm::mat4 CameraPose::View() const {
    return glm::lookAtLH(position, position + forward(), rotation * glm::vec3(0, 1, 0));
}

glm::mat4 CameraPose::Projection(float aspect, float nearClip, float farClip) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose out;
    out.position = glm::mix(a.position, b.position, t);
    out.rotation = glm::slerp(a.rotation, b.rotation, t);
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return out;
}

}  // namespace hearth
