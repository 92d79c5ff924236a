#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth {

// A glowing ribbon along world points (a navigation path), lifted a little
// above the floor, with pulses running toward its end. Shown while enabled
// and given at least two points.
class PathLine : public Behaviour<PathLine> {
public:
    PathLine() = default;
    PathLine(const PathLine&) = default;
    ~PathLine() override;

    glm::vec4 color{0.35f, 0.95f, 1.0f, 0.9f};
    float width = 0.28f;
    float heightAboveFloor = 0.05f;
    float pulseSpeed = 1.6f;  // metres a second

    void SetPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }
    void Clear() { points_.clear(); }
    const std::vector<glm::vec3>& points() const { return points_; }
    float length() const;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<PathLine*>& All();

private:
    std::vector<glm::vec3> points_;
};

}  // namespace hearth
