/*
 * Walks a character from the input axis, in directions relative to the camera yaw. Each update
 * builds a ground direction, lets Move settle how far the body really gets, writes that position,
 * then derives velocity from it and turns the object. The animator's Speed comes last, so it
 * reflects this frame's result. The crowd obstacle is registered in Awake and removed in
 * OnDestroy, independent of enabling.
 */
#include "engine/nav/CharacterController.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/Turning.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace hearth {

// The obstacle lives as long as the component: the crowd follows the
// object's active state, so a disabled controller (the player standing at
// the counter) is still in the way.
void CharacterController::Awake() {
    RegisterObstacle();
}

void CharacterController::OnDisable() {
    rt_.velocity = glm::vec3(0.0f);
}

void CharacterController::OnDestroy() {
    UnregisterObstacle();
}

void CharacterController::RemapReferences(const CloneMap& map) {
    animator = map.Fix(animator);
    body = map.Fix(body);
}

void CharacterController::RegisterObstacle() {
    // Id 0 means not registered. Copying Runtime resets it, so a cloned controller adds an
    // obstacle of its own.
    if (rt_.obstacleId) return;
    rt_.obstacleScene = scene();
    rt_.obstacleId = scene()->GetSystem<NavMesh>().AddObstacle(transform(), radius);
}

void CharacterController::UnregisterObstacle() {
    if (!rt_.obstacleId) return;
    // A scene move (DontDestroyOnLoad) leaves the obstacle with the old scene's mesh.
    if (rt_.obstacleScene == scene())
        if (auto* mesh = scene()->FindSystem<NavMesh>()) mesh->RemoveObstacle(rt_.obstacleId);
    rt_.obstacleId = 0;
    rt_.obstacleScene = nullptr;
}

// Colliders bend the step first, then a built mesh constrains the result; without one the physics
// answer stands. A body already overlapping at the start is not held back, so it can walk out.
glm::vec3 CharacterController::Move(glm::vec3 from, glm::vec3 delta) const {
    glm::vec3 to = from + delta;
    PhysicsWorld* world = scene()->FindSystem<PhysicsWorld>();
    if (world) to = world->SlideMove(body, from, delta, radius);
    if (NavMesh* mesh = scene()->FindSystem<NavMesh>(); mesh && mesh->IsBuilt()) {
        glm::vec3 onMesh;
        if (mesh->MoveAlongSurface(from, to, onMesh)) to = onMesh;
    }
    // Sliding along a mesh edge must not carry the body into a collider.
    if (world && world->Blocked(body, to, radius) && !world->Blocked(body, from, radius)) return from;
    return to;
}

void CharacterController::Turn(glm::vec3 direction, float dt) {
    Transform* t = transform();
    glm::quat goal = glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
    t->SetRotation(RotateTowards(t->rotation(), goal, turnSpeed * dt));
}

void CharacterController::Update() {
    if (!body) body = GetComponent<Collider>();
    if (!animator) animator = sceneObject()->GetComponentInChildren<Animator>(true);

    const float dt = Time::deltaTime;
    glm::vec2 axis = Input::MoveAxis();
    glm::vec3 direction(0.0f);
    if (glm::length(axis) > 0.01f) {
        // At yaw 90 forward is (1, 0, 0) and right is (0, 0, -1), so pushing the stick up walks
        // along +x.
        float yaw = glm::radians(viewYawDegrees);
        glm::vec3 forward(std::sin(yaw), 0, std::cos(yaw));
        glm::vec3 right(std::cos(yaw), 0, -std::sin(yaw));
        direction = right * axis.x + forward * axis.y;
    }
    // Cleared first so that a frame without input or with zero dt reports standstill.
    rt_.velocity = glm::vec3(0.0f);
    if (dt > 0 && glm::length(direction) > 0.01f) {
        glm::vec3 from = transform()->position();
        glm::vec3 to = Move(from, direction * speed * dt);
        transform()->SetPosition(to);
        // A 0.07 step cut to 0.035 by a wall at dt 0.02 gives 1.75, not 3.5.
        rt_.velocity = (to - from) / dt;
        Turn(direction, dt);
    }
    if (animator) animator->SetFloat("Speed", glm::length(glm::vec2(rt_.velocity.x, rt_.velocity.z)));
}

}  // namespace hearth
