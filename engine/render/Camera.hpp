#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/CameraBrain.hpp"

namespace hearth {

// The player's follow camera: orbits its target at a distance and pitch,
// trails it smoothly, and hands over to virtual cameras through its brain.
// Its object is placed at the live view every frame.
class Camera : public Behaviour<Camera> {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    Transform* target = nullptr;
    glm::vec3 targetOffset{0.0f, 1.0f, 0.0f};
    float distance = 8.0f;
    float pitchDegrees = 40.0f;
    float yawDegrees = 0.0f;
    float fieldOfView = 50.0f;
    float nearClip = 0.1f;
    float farClip = 200.0f;
    float followSharpness = 6.0f;  // 0 keeps it rigidly on the target

    // The view the renderer shows: after virtual cameras and blends.
    const CameraPose& livePose() const { return brain_.pose(); }
    CameraPose followPose() const;
    CameraBrain& brain() { return brain_; }
    // Places the follow view on the target at once (scene start, teleports).
    void Snap();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

    // The first live camera, or nullptr.
    static Camera* main();
    // The view of the main camera; else of the best virtual camera; else a default.
    static CameraPose LivePose();

private:
    CameraPose DesiredFollowPose() const;
    CameraBrain brain_;
    // Without a target the follow view is where the object stood when first enabled
    // (its transform then shows the live view, which may be a virtual camera's).
    CameraPose home_;
    bool homeCaptured_ = false;
    glm::vec3 focus_{0.0f};
    bool snapped_ = false;
};

}  // namespace hearth
