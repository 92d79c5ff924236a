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

// Drawing helpers for pictures laid out as fractions of their box.
// A point at fractions (fx, fy) of r.
inline glm::vec2 At(const Rect& r, float fx, float fy) {
    return r.min + r.size() * glm::vec2(fx, fy);
}
// The part of r between two such points.
inline Rect Part(const Rect& r, float x0, float y0, float x1, float y1) {
    return {At(r, x0, y0), At(r, x1, y1)};
}
// The largest square centred in r, where square icons are drawn.
inline Rect Square(const Rect& r) {
    const float side = r.width() < r.height() ? r.width() : r.height();
    const glm::vec2 c = r.center();
    return {c - glm::vec2(side * 0.5f), c + glm::vec2(side * 0.5f)};
}

}  // namespace hearth::ui
