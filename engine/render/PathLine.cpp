/*
 * Keeps a line's points leading from a moving start to a fixed destination. SetDestination plans
 * at once, and Update plans again whenever replanSeconds have passed.
 */
#include "engine/render/PathLine.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/render/Registry.hpp"

namespace hearth {

PathLine::~PathLine() {
    Registry<PathLine>::Remove(this);
}
void PathLine::OnEnable() {
    Registry<PathLine>::Add(this);
}
void PathLine::OnDisable() {
    Registry<PathLine>::Remove(this);
}
const std::vector<PathLine*>& PathLine::All() {
    return Registry<PathLine>::All();
}
void PathLine::RemapReferences(const CloneMap& map) {
    from = map.Fix(from);
}

void PathLine::SetDestination(glm::vec3 destination) {
    destination_ = destination;
    hasDestination_ = true;
    Replan();
}

void PathLine::ClearDestination() {
    // Without this reset the next replan in Update would fill the points again.
    hasDestination_ = false;
    points_.clear();
}

void PathLine::Update() {
    if (!hasDestination_ || !from) return;
    // Unscaled time keeps the line following `from` even while game time is slowed or stopped.
    sinceReplan_ += Time::unscaledDeltaTime;
    if (sinceReplan_ >= replanSeconds) Replan();
}

void PathLine::Replan() {
    sinceReplan_ = 0.0f;
    if (!from || !hasDestination_) return;
    NavMesh* mesh = scene() ? scene()->FindSystem<NavMesh>() : nullptr;
    if (mesh && mesh->IsBuilt())
        points_ = mesh->FindPath(from->position(), destination_);
    else
        points_ = {from->position(), destination_};
}

float PathLine::length() const {
    float total = 0.0f;
    // Starts at the second point, so none or one gives 0; (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 =
    // 7.
    for (size_t i = 1; i < points_.size(); ++i) total += glm::distance(points_[i - 1], points_[i]);
    return total;
}

}  // namespace hearth
