#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth {

class Animator;
class Collider;

// The player's third-person controller. Each frame while enabled it reads
// Input::MoveAxis(), turns it by the live camera's yaw into a direction on
// the ground, and moves its object that way at `speed` (scaled by how far the
// stick is pushed): over the scene's NavMesh, sliding along its edges, and
// blocked by enabled solid colliders. It turns smoothly toward the move and
// sets the float "Speed" (metres a second actually moved) on the Animator
// among its children. While its object is active the crowd's agents steer
// round it, enabled or not.
class CharacterController : public Behaviour<CharacterController> {
public:
    // Yaw of the live camera in degrees; the camera sets it each frame.
    static inline float viewYawDegrees = 0;

    float speed = 3.5f;            // metres a second at full stick
    float turnSpeed = 720.0f;      // degrees a second
    float radius = 0.3f;           // of the body that meets colliders and agents
    Animator* animator = nullptr;  // when not authored, the first one among the children
    Collider* body = nullptr;  // its own collider, ignored by the move query; found on the object if unset

    glm::vec3 velocity() const { return rt_.velocity; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    glm::vec3 Move(glm::vec3 from, glm::vec3 delta) const;
    void Turn(glm::vec3 direction, float dt);
    void RegisterObstacle();
    void UnregisterObstacle();

    struct Runtime {
        Scene* obstacleScene = nullptr;
        int obstacleId = 0;
        glm::vec3 velocity{0.0f};
        Runtime() = default;
        Runtime(const Runtime&) : Runtime() {}
        Runtime& operator=(const Runtime&) { return *this; }
    };
    Runtime rt_;
};

}  // namespace hearth
