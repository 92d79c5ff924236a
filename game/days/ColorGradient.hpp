#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace Hearthline {

// A colour over 0..1: keys sorted by time, blended linearly between them and
// held flat before the first and after the last. Empty, it is white.
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        glm::vec4 color{1.0f};
    };
    std::vector<Key> keys;

    glm::vec4 Evaluate(float t) const {
        if (keys.empty()) return glm::vec4(1.0f);
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (t > b.time) continue;
            float span = b.time - a.time;
            return span <= 0.0f ? b.color : glm::mix(a.color, b.color, (t - a.time) / span);
        }
        return keys.back().color;
    }
};

}  // namespace Hearthline
