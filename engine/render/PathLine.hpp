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

    // Walkable-path mode: while a destination is set the line keeps to the
    // scene's navigation mesh from `from` to it, planned again a few times a
    // second (a straight line when the scene has no mesh).
    Transform* from = nullptr;
    float replanSeconds = 0.25f;
    void SetDestination(glm::vec3 destination);
    void ClearDestination();
    bool hasDestination() const { return hasDestination_; }
    glm::vec3 destination() const { return destination_; }
    const std::vector<glm::vec3>& points() const { return points_; }
    float length() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
    static const std::vector<PathLine*>& All();

private:
    void Replan();
    std::vector<glm::vec3> points_;
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    float sinceReplan_ = 0.0f;
};

}  // namespace hearth
