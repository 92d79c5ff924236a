#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hearth {

// Where a view is and how wide it sees; cameras and blends work on these.
struct CameraPose {
    glm::vec3 position{0.0f, 6.0f, -8.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 50.0f;  // vertical, degrees

    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    // Compass heading of the view in degrees (0 looks along +z, 90 along +x).
    float yawDegrees() const;
    glm::mat4 View() const;
    glm::mat4 Projection(float aspect, float nearClip, float farClip) const;
};

CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);

}  // namespace hearth
