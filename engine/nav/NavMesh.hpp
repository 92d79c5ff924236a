#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Scene.hpp"

namespace hearth {

class BoxCollider;
class NavMeshAgent;
class Transform;

// A box of the level, in world space.
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The world box of a collider (its centre, scaled size and rotation).
    static NavBox FromCollider(const BoxCollider& box);
};

// What the walkable mesh is made of: floors are walked on (their upward faces),
// obstacles are solid and cut the mesh wherever they stand lower than an
// agent is tall. Sizes are in metres.
struct NavBuildInput {
    std::vector<NavBox> floors;
    std::vector<NavBox> obstacles;
    float agentRadius = 0.3f;  // the mesh keeps this far from walls and obstacles
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;  // steps up to this height are walkable
    float agentMaxSlopeDegrees = 45.0f;
    float cellSize = 0.1f;  // horizontal voxel size: finer is slower and closer to the geometry
    float cellHeight = 0.05f;
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    bool hit = false;
};

// The scene's walkable mesh (Recast/Detour) and the crowd that moves its
// NavMeshAgents (DetourCrowd). Obtained with scene.GetSystem<NavMesh>().
// Agents and obstacles may register before the mesh is built; they join the
// crowd when it is. The crowd updates each frame on scaled time, after
// sequences and before LateUpdate, and writes the agents' positions back.
class NavMesh : public Scene::System {
public:
    explicit NavMesh(Scene& scene);
    ~NavMesh() override;

    // Replaces the mesh; agents keep their places and destinations. On failure
    // (nothing walkable) the log says why and the previous mesh stays.
    bool Build(const NavBuildInput& input);
    bool IsBuilt() const;
    int polygonCount() const;

    // Straight path (corner points, start and end included) along the mesh;
    // to the nearest reachable point when `to` cannot be reached; empty when
    // either end is off the mesh.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;
    // Nearest point of the mesh within maxDistance.
    bool SamplePosition(glm::vec3 position, glm::vec3& onMesh, float maxDistance = 2.0f) const;
    // Nearest point of the mesh, or position itself when the mesh is not within 2 m.
    glm::vec3 ClosestPoint(glm::vec3 position) const;
    // Walks the mesh surface from `from` toward `to`; true when an edge stops
    // it first (hit.position is where), false with hit.position = to otherwise.
    bool Raycast(glm::vec3 from, glm::vec3 to, NavMeshHit& hit) const;
    // Moves from `from` toward `to` over the surface, sliding along its edges;
    // the result is on the mesh, at the mesh's height. False when `from` is
    // not within 2 m of the mesh.
    bool MoveAlongSurface(glm::vec3 from, glm::vec3 to, glm::vec3& result) const;

    // Something that moves itself but that agents steer around (the player),
    // while its object is active. The transform must outlive the registration.
    int AddObstacle(Transform* transform, float radius);
    void RemoveObstacle(int id);

    int agentCount() const { return static_cast<int>(agents_.size()); }
    // Agents standing still with nothing to do rest, left out of the crowd's
    // work until something wakes them; off, every agent is worked every step
    // (the walk is the same either way: for comparing).
    bool restIdleAgents = true;
    void FrameTick() override;

private:
    friend class NavMeshAgent;
    struct Impl;
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    bool RequestTarget(NavMeshAgent& agent, glm::vec3 target);
    void ResetTarget(NavMeshAgent& agent);
    bool WarpAgent(NavMeshAgent& agent, glm::vec3 position);
    void Rejoin(NavMeshAgent& agent);
    void FollowTransform(NavMeshAgent& agent);
    int TargetState(const NavMeshAgent& agent) const;
    float CorridorDistance(const NavMeshAgent& agent) const;
    bool CorridorWithin(const NavMeshAgent& agent, float distance) const;
    glm::vec3 AgentVelocity(const NavMeshAgent& agent) const;

    struct Obstacle;
    void Attach(NavMeshAgent& agent);
    void AttachObstacle(Obstacle& o);
    void DetachObstacle(Obstacle& o);
    int CrowdUsed() const;
    void RebuildCrowd(int capacity);
    void SyncBefore(NavMeshAgent& agent);
    void SyncAfter(NavMeshAgent& agent, float dt);
    void SyncObstacles(float dt);
    bool ReadyToRest(const NavMeshAgent& agent) const;
    void Rest(NavMeshAgent& agent);
    void Wake(NavMeshAgent& agent);
    void WakeNearMovers(float dt);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;
    struct Obstacle {
        int id;
        Transform* transform;
        float radius;
        int crowdIndex = -1;
        glm::vec3 lastPosition{0.0f};
        // Where it stands on the mesh, found again only when it moves.
        unsigned int ref = 0;
        glm::vec3 onMesh{0.0f};
    };
    std::vector<Obstacle> obstacles_;
    uint64_t crowdSteps_ = 1;  // counts crowd updates (keys cached corridor lengths)
    int nextObstacleId_ = 1;
};

}  // namespace hearth
