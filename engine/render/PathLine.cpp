#include "engine/render/PathLine.hpp"

#include "engine/render/Registry.hpp"

namespace hearth {

PathLine::~PathLine() { Registry<PathLine>::Remove(this); }
void PathLine::OnEnable() { Registry<PathLine>::Add(this); }
void PathLine::OnDisable() { Registry<PathLine>::Remove(this); }
const std::vector<PathLine*>& PathLine::All() { return Registry<PathLine>::All(); }

float PathLine::length() const {
    float total = 0.0f;
    for (size_t i = 1; i < points_.size(); ++i) total += glm::distance(points_[i - 1], points_[i]);
    return total;
}

}  // namespace hearth
