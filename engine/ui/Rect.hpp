#pragma once
#include <glm/glm.hpp>

namespace hearth::ui {

// An axis-aligned rectangle. Layout rects are in canvas units with y up and
// the origin at the canvas's bottom left; drawing rects use y down.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

}  // namespace hearth::ui
