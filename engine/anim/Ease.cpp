/*
 * Turns linear progress into eased progress through GLM's easing functions, after pinning input at
 * or beyond either end to exactly 0 or 1.
 */
#include "engine/anim/Ease.hpp"

#include <glm/gtx/easing.hpp>

namespace hearth {

float EaseValue(Ease ease, float t) {
    // The ends are exact whatever the curve's rounding.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return glm::linearInterpolation(t);
        case Ease::InQuad:
            return glm::quadraticEaseIn(t);
        case Ease::OutQuad:
            return glm::quadraticEaseOut(t);
        case Ease::InOutQuad:
            return glm::quadraticEaseInOut(t);
        case Ease::OutBack:
            return glm::backEaseOut(t);
        case Ease::OutElastic:
            return glm::elasticEaseOut(t);
        case Ease::OutBounce:
            return glm::bounceEaseOut(t);
        case Ease::InOutSine:
            return glm::sineEaseInOut(t);
    }
    // Reached only when the value matches no enumerator; progress then stays linear.
    return t;
}

}  // namespace hearth
