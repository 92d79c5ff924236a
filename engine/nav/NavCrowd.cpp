// The crowd half of NavMesh: agents and obstacles in DetourCrowd, and the
// per-frame update that moves them.
#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshImpl.hpp"
#include "engine/nav/Turning.hpp"

namespace hearth {
namespace {

constexpr float kArriveTolerance = 0.05f;  // arrival counts this far beyond stoppingDistance
constexpr float kMovedOutside = 1e-3f;     // a transform moved by more than this was teleported
constexpr int kCorridorCorners = 64;
constexpr float kRestCell = 1.0f;  // cell of the grid that finds resting agents near movers
constexpr int kWakeBatch = 128;    // resting agents one mover's query returns at most
constexpr float kTouch = 0.02f;
constexpr int kCollisionPasses = 4;      // dtCrowd's, each passing a push on to the next agent
constexpr size_t kWakeBruteForce = 256;  // resting agents times movers below which the grid costs more

bool Planning(int state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = a.radius * 6.0f;
    p.pathOptimizationRange = a.radius * 30.0f;
    // No separation steering: in a group it holds agents off their goals.
    // Avoidance and the crowd's collision pass keep them apart.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.obstacleAvoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    return p;
}

// An obstacle is a crowd member that steers nothing; others see its velocity.
dtCrowdAgentParams ObstacleParams(float radius) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = 1.8f;
    p.maxAcceleration = 0;
    p.maxSpeed = 0;
    p.collisionQueryRange = radius * 12.0f;
    p.pathOptimizationRange = radius * 30.0f;
    return p;
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

bool Still(const dtCrowdAgent* ag) {
    const glm::vec3 zero(0.0f);
    return FromDt(ag->vel) == zero && FromDt(ag->nvel) == zero && FromDt(ag->dvel) == zero;
}

// How near a mover must come to disturb a resting agent: near enough to
// touch it or, when it avoids, to be among the neighbours it samples against
// (with nobody near changing, its avoidance finds the same standstill).
float WakeRadius(const dtCrowdAgent* ag) {
    if (!(ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) return ag->params.radius;
    return std::max(ag->params.radius, ag->params.collisionQueryRange);
}

// Path length left through the crowd's look-ahead corners; `complete` when
// they reach the end of the path.
float CornerDistance(const dtCrowdAgent* ag, bool& complete) {
    complete = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    float d = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        d += dtVdist(prev, &ag->cornerVerts[i * 3]);
        prev = &ag->cornerVerts[i * 3];
    }
    return d;
}

}  // namespace

// --- agents -----------------------------------------------------------------

int NavMesh::CrowdUsed() const {
    int used = 0;
    for (auto* a : agents_) used += a->rt_.crowdIndex >= 0;
    for (auto& o : obstacles_) used += o.crowdIndex >= 0;
    return used;
}

void NavMesh::RebuildCrowd(int capacity) {
    impl_->FreeCrowd();
    for (auto* a : agents_) {
        a->rt_.crowdIndex = -1;
        a->rt_.resting = false;
    }
    for (auto& o : obstacles_) o.crowdIndex = -1;
    if (!impl_->mesh) return;
    const int needed = static_cast<int>(agents_.size() + obstacles_.size()) + 1;
    while (capacity < needed) capacity *= 2;
    impl_->crowdCapacity = capacity;
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd->init(capacity, std::max(0.6f, impl_->input.agentRadius * 2.0f), impl_->mesh)) {
        dtFreeCrowd(crowd);
        Log::Error("Navigation crowd of '{}' could not be created", scene_.name());
        return;
    }
    // Sampling patterns of increasing quality (divisions, rings, depth).
    const unsigned char patterns[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = patterns[i][0];
        p.adaptiveRings = patterns[i][1];
        p.adaptiveDepth = patterns[i][2];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    impl_->crowd = crowd;
    for (Impl::Resting* r : {&impl_->touching, &impl_->avoiding}) {
        r->grid = dtAllocProximityGrid();
        if (!r->grid->init(capacity, kRestCell)) {
            dtFreeProximityGrid(r->grid);
            r->grid = nullptr;  // nobody rests: slower, the same walk
        }
    }
    for (auto* a : agents_) Attach(*a);
    for (auto& o : obstacles_) AttachObstacle(o);
}

void NavMesh::Attach(NavMeshAgent& agent) {
    auto& rt = agent.rt_;
    rt.lastPosition = agent.transform()->position();
    if (!impl_->crowd || rt.crowdIndex >= 0) return;
    glm::vec3 onMesh;
    if (!impl_->Nearest(rt.lastPosition, glm::vec3(2.0f), onMesh)) {
        if (!std::exchange(rt.warned, true))
            Log::Warning("NavMeshAgent '{}': no navigation mesh near ({:.2f}, {:.2f}, {:.2f})", agent.name(),
                         rt.lastPosition.x, rt.lastPosition.y, rt.lastPosition.z);
        return;
    }
    if (CrowdUsed() >= impl_->crowdCapacity) {
        RebuildCrowd(impl_->crowdCapacity * 2);  // takes everyone over, this agent included
        return;
    }
    dtCrowdAgentParams params = ParamsOf(agent, agent.speed);
    rt.crowdIndex = impl_->crowd->addAgent(&onMesh.x, &params);
    rt.resting = false;
    if (rt.crowdIndex < 0) return;
    rt.warned = false;
    if (rt.hasDestination && !rt.arrived) RequestTarget(agent, rt.destination);
}

void NavMesh::AddAgent(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
    agent->rt_.mesh = this;
    agents_.push_back(agent);
    Attach(*agent);
}

void NavMesh::RemoveAgent(NavMeshAgent* agent) {
    auto& rt = agent->rt_;
    if (rt.crowdIndex >= 0 && impl_->crowd) impl_->crowd->removeAgent(rt.crowdIndex);
    rt.crowdIndex = -1;
    rt.resting = false;
    rt.mesh = nullptr;
    std::erase(agents_, agent);
}

bool NavMesh::RequestTarget(NavMeshAgent& agent, glm::vec3 target) {
    auto& rt = agent.rt_;
    if (rt.crowdIndex < 0) return false;
    if (rt.resting) Wake(agent);
    glm::vec3 onMesh;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(rt.crowdIndex);
    glm::vec3 reach(kArriveTolerance + 2.0f, ag->params.height, kArriveTolerance + 2.0f);
    dtPolyRef ref = impl_->Nearest(target, reach, onMesh);
    if (!ref || !impl_->crowd->requestMoveTarget(rt.crowdIndex, ref, &onMesh.x)) return false;
    ++rt.plans;
    return true;
}

void NavMesh::ResetTarget(NavMeshAgent& agent) {
    if (agent.rt_.crowdIndex >= 0) impl_->crowd->resetMoveTarget(agent.rt_.crowdIndex);
}

bool NavMesh::WarpAgent(NavMeshAgent& agent, glm::vec3 position) {
    auto& rt = agent.rt_;
    glm::vec3 onMesh;
    if (!impl_->crowd || !impl_->Nearest(position, glm::vec3(2.0f), onMesh)) return false;
    rt.hasDestination = false;
    rt.arrived = false;
    agent.transform()->SetPosition(onMesh);
    Rejoin(agent);
    return rt.crowdIndex >= 0;
}

void NavMesh::Rejoin(NavMeshAgent& agent) {
    auto& rt = agent.rt_;
    if (rt.crowdIndex >= 0) impl_->crowd->removeAgent(rt.crowdIndex);
    rt.crowdIndex = -1;
    rt.resting = false;
    Attach(agent);
}

void NavMesh::FollowTransform(NavMeshAgent& agent) {
    // Moved from outside (placed by a spawner, a tween): the agent follows,
    // keeping its destination, or leaves the crowd if that is off the mesh.
    if (glm::distance(agent.transform()->position(), agent.rt_.lastPosition) > kMovedOutside) Rejoin(agent);
}

int NavMesh::TargetState(const NavMeshAgent& agent) const {
    if (agent.rt_.crowdIndex < 0) return DT_CROWDAGENT_TARGET_NONE;
    return impl_->crowd->getAgent(agent.rt_.crowdIndex)->targetState;
}

float NavMesh::CorridorDistance(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.rt_.crowdIndex);
    bool complete = false;
    float d = CornerDistance(ag, complete);
    if (complete) return d;
    // The look-ahead stops short: walk the whole corridor, once per crowd step.
    auto& rt = agent.rt_;
    if (rt.distanceStep == crowdSteps_ && rt.distanceIndex == rt.crowdIndex) return rt.distance;
    float verts[kCorridorCorners * 3];
    int n = 0;
    const dtPathCorridor& c = ag->corridor;
    impl_->query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), verts, nullptr,
                                   nullptr, &n, kCorridorCorners);
    d = 0;
    for (int i = 1; i < n; ++i) d += dtVdist(&verts[(i - 1) * 3], &verts[i * 3]);
    if (n > 0) d += dtVdist(&verts[(n - 1) * 3], c.getTarget());  // beyond the buffer, as the crow flies
    rt.distanceStep = crowdSteps_;
    rt.distanceIndex = rt.crowdIndex;
    rt.distance = d;
    return d;
}

bool NavMesh::CorridorWithin(const NavMeshAgent& agent, float distance) const {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.rt_.crowdIndex);
    const auto& rt = agent.rt_;
    const bool cached = rt.distanceStep == crowdSteps_ && rt.distanceIndex == rt.crowdIndex;
    // The path is never shorter than the straight line (the margin covers rounding).
    if (!cached && ag->corridor.getPathCount() > 0 &&
        dtVdist(ag->corridor.getPos(), ag->corridor.getTarget()) > distance + 1e-3f) {
        bool complete = false;
        CornerDistance(ag, complete);
        if (!complete) return false;
    }
    return CorridorDistance(agent) <= distance;
}

glm::vec3 NavMesh::AgentVelocity(const NavMeshAgent& agent) const {
    if (agent.rt_.crowdIndex < 0) return glm::vec3(0.0f);
    return FromDt(impl_->crowd->getAgent(agent.rt_.crowdIndex)->vel);
}

// --- obstacles --------------------------------------------------------------

int NavMesh::AddObstacle(Transform* transform, float radius) {
    obstacles_.push_back({nextObstacleId_++, transform, radius});
    obstacles_.back().lastPosition = transform->position();
    AttachObstacle(obstacles_.back());
    return obstacles_.back().id;
}

void NavMesh::AttachObstacle(Obstacle& o) {
    glm::vec3 onMesh;
    if (!impl_->crowd || o.crowdIndex >= 0 || !o.transform->sceneObject()->activeInHierarchy() ||
        !impl_->Nearest(o.transform->position(), glm::vec3(2.0f), onMesh))
        return;
    if (CrowdUsed() >= impl_->crowdCapacity) {
        RebuildCrowd(impl_->crowdCapacity * 2);
        return;
    }
    dtCrowdAgentParams params = ObstacleParams(o.radius);
    o.crowdIndex = impl_->crowd->addAgent(&onMesh.x, &params);
}

void NavMesh::DetachObstacle(Obstacle& o) {
    if (o.crowdIndex >= 0 && impl_->crowd) impl_->crowd->removeAgent(o.crowdIndex);
    o.crowdIndex = -1;
}

void NavMesh::RemoveObstacle(int id) {
    std::erase_if(obstacles_, [&](Obstacle& o) {
        if (o.id != id) return false;
        DetachObstacle(o);
        return true;
    });
}

void NavMesh::SyncObstacles(float dt) {
    for (size_t i = 0; i < obstacles_.size(); ++i) {
        Obstacle& o = obstacles_[i];
        glm::vec3 p = o.transform->position();
        glm::vec3 vel = dt > 0 ? (p - o.lastPosition) / dt : glm::vec3(0.0f);
        const bool moved = p != o.lastPosition || o.crowdIndex < 0;
        o.lastPosition = p;
        // Inactive or off the mesh, nobody needs to avoid it.
        if (!o.transform->sceneObject()->activeInHierarchy()) {
            DetachObstacle(o);
            continue;
        }
        if (moved) o.ref = impl_->Nearest(p, glm::vec3(2.0f), o.onMesh);
        if (!o.ref) {
            DetachObstacle(o);
            continue;
        }
        AttachObstacle(o);
        if (o.crowdIndex < 0) continue;
        // Back where its object stands (the crowd's collision pass pushes it too).
        // Its own wall boundary is left to the crowd: an obstacle never steers.
        dtCrowdAgent* ag = impl_->crowd->getEditableAgent(o.crowdIndex);
        ag->corridor.reset(o.ref, &o.onMesh.x);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        dtVcopy(ag->npos, &o.onMesh.x);
        dtVcopy(ag->vel, &vel.x);
    }
}

// --- per frame --------------------------------------------------------------

void NavMesh::SyncBefore(NavMeshAgent& agent) {
    auto& rt = agent.rt_;
    FollowTransform(agent);
    if (rt.crowdIndex < 0) return;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(rt.crowdIndex);
    float maxSpeed = agent.speed;
    bool complete = false;
    float left = CornerDistance(ag, complete);
    if (agent.autoBraking && complete && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        float room = std::max(0.0f, left - agent.stoppingDistance);
        maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * agent.acceleration * room) + 0.05f);
    }
    dtCrowdAgentParams params = ParamsOf(agent, maxSpeed);
    // On the last stretch avoidance can hold an agent still beside agents
    // already standing round its goal; it walks straight in and the crowd's
    // collision pass keeps bodies apart.
    if (complete && left < agent.stoppingDistance + agent.radius * 4)
        params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    rt.crowdPos = FromDt(ag->npos);
    if (rt.resting) {
        if (restIdleAgents && SameParams(params, ag->params)) return;
        Wake(agent);
    }
    impl_->crowd->updateAgentParameters(rt.crowdIndex, &params);
}

void NavMesh::SyncAfter(NavMeshAgent& agent, float dt) {
    auto& rt = agent.rt_;
    if (rt.crowdIndex < 0) return;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(rt.crowdIndex);
    if (rt.resting) {
        rt.restSeconds += dt;
        // Nothing moved it; put it back only if something else did.
        if (agent.transform()->position() != rt.lastPosition) {
            agent.transform()->SetPosition(rt.crowdPos);
            rt.lastPosition = agent.transform()->position();
        }
        return;
    }
    if (rt.hasDestination && !rt.arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool complete = false;
        float left = CornerDistance(ag, complete);
        if (complete && left <= agent.stoppingDistance + kArriveTolerance) {
            rt.arrived = true;
            rt.arrivedRemaining = std::min(left, agent.stoppingDistance);
            impl_->crowd->resetMoveTarget(rt.crowdIndex);
        }
    }
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    Transform* t = agent.transform();
    glm::vec3 p = FromDt(ag->npos);
    t->SetPosition(p);
    rt.lastPosition = t->position();
    glm::vec3 v = FromDt(ag->vel);
    if (agent.updateRotation && v.x * v.x + v.z * v.z > 1e-4f) {
        glm::quat facing = glm::angleAxis(std::atan2(v.x, v.z), glm::vec3(0, 1, 0));
        t->SetRotation(RotateTowards(t->rotation(), facing, agent.angularSpeed * dt));
    }
    if (dt > 0 && ReadyToRest(agent)) Rest(agent);
}

// --- resting ----------------------------------------------------------------
// An agent standing still with nothing to do rests: the crowd skips it in
// its per-agent passes (paths, neighbours, steering, collisions), which are
// most of its cost in a queue, but keeps it in its proximity grid, so the
// others still see it, steer round it and push against it. It wakes when it
// is given a destination, its settings change, or an agent that is not
// resting comes near enough to touch it within the step (or, if it avoids,
// to be among its neighbours): the walk is the same as if it never rested.

bool NavMesh::ReadyToRest(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.rt_.crowdIndex);
    return restIdleAgents && impl_->CanRest() && ag->state == DT_CROWDAGENT_STATE_WALKING &&
           ag->targetState == DT_CROWDAGENT_TARGET_NONE && Still(ag) &&
           FromDt(ag->npos) == agent.rt_.crowdPos;
}

void NavMesh::Rest(NavMeshAgent& agent) {
    // Out of every pass that checks for walking agents; the grid still lists it.
    impl_->crowd->getEditableAgent(agent.rt_.crowdIndex)->state = DT_CROWDAGENT_STATE_INVALID;
    agent.rt_.resting = true;
    agent.rt_.restSeconds = 0;
}

void NavMesh::Wake(NavMeshAgent& agent) {
    auto& rt = agent.rt_;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(rt.crowdIndex);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // The crowd counts time toward replanning only for walking agents.
    ag->targetReplanTime += rt.restSeconds;
    rt.resting = false;
}

void NavMesh::WakeNearMovers(float dt) {
    if (!impl_->CanRest()) return;
    auto& movers = impl_->movers;
    movers.clear();
    Impl::Resting* sets[] = {&impl_->touching, &impl_->avoiding};
    for (Impl::Resting* set : sets) {
        set->agents.clear();
        set->reach = 0;
    }
    for (auto* a : agents_) {
        if (a->rt_.crowdIndex < 0) continue;
        const dtCrowdAgent* ag = impl_->crowd->getAgent(a->rt_.crowdIndex);
        if (!a->rt_.resting) {
            movers.push_back(ag);
            continue;
        }
        const float r = WakeRadius(ag);
        Impl::Resting& set = r > ag->params.radius ? impl_->avoiding : impl_->touching;
        set.agents.push_back(a);
        set.reach = std::max(set.reach, r);
    }
    if (impl_->touching.agents.empty() && impl_->avoiding.agents.empty()) return;
    for (auto& o : obstacles_)
        if (o.crowdIndex >= 0) movers.push_back(impl_->crowd->getAgent(o.crowdIndex));
    const size_t first = movers.size();
    for (Impl::Resting* set : sets) {
        set->few = set->agents.size() * first <= kWakeBruteForce;
        if (set->few) continue;
        set->grid->clear();
        for (size_t i = 0; i < set->agents.size(); ++i) {
            const float* p = impl_->crowd->getAgent(set->agents[i]->rt_.crowdIndex)->npos;
            set->grid->addItem(static_cast<unsigned short>(i), p[0], p[2], p[0], p[2]);
        }
    }
    // One woken here wakes in turn those it touches or nearly touches: the
    // crowd's pushes pass on within the step, one agent further in each of
    // its collision passes.
    auto& hops = impl_->moverHops;
    hops.assign(movers.size(), 0);
    for (size_t m = 0; m < movers.size(); ++m) {
        const dtCrowdAgent* mover = movers[m];
        const int hop = hops[m];
        if (hop == kCollisionPasses) continue;
        // It may touch by the step's end those within the two radii and a
        // margin: its own radius, or two steps at its speed if more.
        const float speed = std::max(mover->params.maxSpeed, dtVlen(mover->vel));
        const float margin = m < first ? std::max(mover->params.radius, 2.0f * speed * dt) : kTouch;
        const float reach = mover->params.radius + margin;
        const float* p = mover->npos;
        auto wakeIfNear = [&](NavMeshAgent* a) {
            const dtCrowdAgent* ag = impl_->crowd->getAgent(a->rt_.crowdIndex);
            const float r = reach + WakeRadius(ag);
            if (a->rt_.resting && dtVdist2DSqr(p, ag->npos) <= r * r) {
                Wake(*a);
                movers.push_back(ag);
                hops.push_back(hop + 1);
            }
        };
        for (Impl::Resting* set : sets) {
            unsigned short ids[kWakeBatch];
            int n = kWakeBatch;
            if (!set->few) {
                const float box = reach + set->reach;
                n = set->grid->queryItems(p[0] - box, p[2] - box, p[0] + box, p[2] + box, ids, kWakeBatch);
            }
            if (n < kWakeBatch) {
                for (int k = 0; k < n; ++k) wakeIfNear(set->agents[ids[k]]);
            } else {  // few, or more than one query holds
                for (auto* a : set->agents) wakeIfNear(a);
            }
        }
    }
}

void NavMesh::FrameTick() {
    if (!impl_->crowd) return;
    const float dt = Time::deltaTime;
    SyncObstacles(dt);
    auto agents = agents_;
    for (auto* a : agents) SyncBefore(*a);
    if (dt > 0) {
        WakeNearMovers(dt);
        impl_->crowd->update(dt, nullptr);
        ++crowdSteps_;
    }
    for (auto* a : agents_) SyncAfter(*a, dt);
}

// --- NavMeshAgent -------------------------------------------------------------

NavMeshAgent::~NavMeshAgent() {
    if (rt_.mesh) rt_.mesh->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() {
    scene()->GetSystem<NavMesh>().AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (rt_.mesh) rt_.mesh->RemoveAgent(this);
    rt_.hasDestination = false;
    rt_.arrived = false;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    // Plan from where the object stands now, not where the crowd last had it.
    if (rt_.mesh) rt_.mesh->FollowTransform(*this);
    if (!rt_.mesh || rt_.crowdIndex < 0) {
        if (!std::exchange(rt_.warned, true))
            Log::Warning("NavMeshAgent '{}': SetDestination needs an enabled agent on a navigation mesh",
                         name());
        return false;
    }
    int state = rt_.mesh->TargetState(*this);
    if (rt_.hasDestination && glm::distance(target, rt_.destination) <= 0.01f &&
        state != DT_CROWDAGENT_TARGET_FAILED)
        return true;
    if (!rt_.mesh->RequestTarget(*this, target)) {
        if (!std::exchange(rt_.warned, true))
            Log::Warning(
                "NavMeshAgent '{}': no navigation mesh near the destination ({:.2f}, {:.2f}, {:.2f})", name(),
                target.x, target.y, target.z);
        return false;
    }
    rt_.warned = false;
    rt_.destination = target;
    rt_.hasDestination = true;
    rt_.arrived = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (rt_.mesh) rt_.mesh->ResetTarget(*this);
    rt_.hasDestination = false;
    rt_.arrived = false;
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    return rt_.mesh && rt_.mesh->WarpAgent(*this, position);
}

bool NavMeshAgent::pathPending() const {
    return rt_.mesh && Planning(rt_.mesh->TargetState(*this));
}

bool NavMeshAgent::hasPath() const {
    return rt_.mesh && rt_.hasDestination && !rt_.arrived &&
           rt_.mesh->TargetState(*this) == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::remainingDistance() const {
    if (!rt_.mesh || !rt_.hasDestination) return 0;
    if (rt_.arrived) return rt_.arrivedRemaining;
    int state = rt_.mesh->TargetState(*this);
    if (state != DT_CROWDAGENT_TARGET_VALID) return INFINITY;
    return rt_.mesh->CorridorDistance(*this);
}

bool NavMeshAgent::RemainingDistanceAtMost(float distance) const {
    if (!rt_.mesh || !rt_.hasDestination || rt_.arrived ||
        rt_.mesh->TargetState(*this) != DT_CROWDAGENT_TARGET_VALID)
        return remainingDistance() <= distance;
    return rt_.mesh->CorridorWithin(*this, distance);
}

glm::vec3 NavMeshAgent::velocity() const {
    return rt_.mesh ? rt_.mesh->AgentVelocity(*this) : glm::vec3(0.0f);
}

}  // namespace hearth
