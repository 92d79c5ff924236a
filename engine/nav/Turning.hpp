#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hearth {

// Turns `from` toward `to` by at most maxDegrees, the short way round.
inline glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace hearth
