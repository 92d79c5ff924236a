#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth {

class NavMesh;

// A character that walks the scene's NavMesh as a member of its crowd:
// it plans a path to its destination, steers round other agents and
// obstacles, and its object follows it (position, and turning toward its
// velocity). Disabled, it leaves the crowd and its object stays where it is.
class NavMeshAgent : public Behaviour<NavMeshAgent> {
public:
    ~NavMeshAgent() override;

    float speed = 3.5f;           // metres a second
    float angularSpeed = 120.0f;  // degrees a second
    float acceleration = 8.0f;    // metres a second squared
    float stoppingDistance = 0.0f;
    float radius = 0.3f;
    float height = 1.8f;
    bool autoBraking = true;  // slow down so as to stop at stoppingDistance
    bool updateRotation = true;
    bool obstacleAvoidance = true;

    // Plans a path to the point of the mesh nearest target. False (with a log
    // line) when the agent is not on a mesh or target is far from it. Asking
    // again for the same destination (within 1 cm) keeps the current plan.
    bool SetDestination(glm::vec3 target);
    void ResetPath();
    // Moves the agent to the mesh point nearest position, dropping its path.
    bool Warp(glm::vec3 position);

    // True from SetDestination until the crowd has planned the path (at least
    // until its next update).
    bool pathPending() const;
    // A planned path that the agent has not yet finished.
    bool hasPath() const;
    // Distance left along the path: infinite while pending or when planning
    // failed, 0 with no destination. On arrival it stays at the value it had
    // (at most stoppingDistance).
    float remainingDistance() const;
    // remainingDistance() <= distance, without walking the whole path when
    // the goal is farther than that as the crow flies.
    bool RemainingDistanceAtMost(float distance) const;
    glm::vec3 velocity() const;
    glm::vec3 destination() const { return rt_.destination; }
    bool isOnNavMesh() const { return rt_.crowdIndex >= 0; }
    // How many paths were requested from the crowd (diagnostics and tests).
    int planCount() const { return rt_.plans; }
    // Standing still with nothing to do, left out of the crowd's work until
    // something wakes it (diagnostics and tests).
    bool isResting() const { return rt_.resting; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    // Run-time state: a copy (Instantiate) starts fresh.
    struct Runtime {
        NavMesh* mesh = nullptr;
        int crowdIndex = -1;
        glm::vec3 destination{0.0f};
        bool hasDestination = false;
        bool arrived = false;
        float arrivedRemaining = 0;
        glm::vec3 lastPosition{0.0f};  // where the crowd last put the object
        int plans = 0;
        bool warned = false;  // one log line per run of failed calls, not one a frame
        bool resting = false;
        float restSeconds = 0;     // crowd time spent resting, owed to its replan clock
        glm::vec3 crowdPos{0.0f};  // where the crowd had it before its last step
        // The whole corridor's length, worked out once per crowd step.
        mutable uint64_t distanceStep = 0;
        mutable int distanceIndex = -1;
        mutable float distance = 0;
        Runtime() = default;
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) { return *this; }
    };
    Runtime rt_;
};

}  // namespace hearth
