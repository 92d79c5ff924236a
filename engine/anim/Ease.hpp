#pragma once

namespace hearth {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutElastic, OutBounce, InOutSine };

// Eased progress for t in [0, 1]; OutBack and OutElastic overshoot on the way.
float EaseValue(Ease ease, float t);

}  // namespace hearth
