/*
 * Each late update moves a focus point toward the target, builds the follow pose behind it, and
 * passes that pose to the brain, which chooses between it and the virtual cameras. The result is
 * then written to the object's own transform, and its yaw to the character controller. Since that
 * transform no longer shows where the object was placed, the pose used without a target is kept
 * separately.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/render/Registry.hpp"
#include "engine/render/VirtualCamera.hpp"

namespace hearth {

Camera::~Camera() {
    Registry<Camera>::Remove(this);
}

void Camera::OnEnable() {
    Registry<Camera>::Add(this);
    // Captured once only: on a later enable the transform may already hold the live view.
    if (!homeCaptured_) {
        homeCaptured_ = true;
        home_.position = transform()->position();
        home_.rotation = transform()->rotation();
    }
    Snap();
}

void Camera::OnDisable() {
    Registry<Camera>::Remove(this);
}

void Camera::RemapReferences(const CloneMap& map) {
    target = map.Fix(target);
}

CameraPose Camera::DesiredFollowPose() const {
    CameraPose p;
    p.rotation = EulerDegrees({pitchDegrees, yawDegrees, 0.0f});
    p.position = focus_ - p.forward() * distance;
    p.fieldOfView = fieldOfView;
    return p;
}

CameraPose Camera::followPose() const {
    if (!target) {
        CameraPose p = home_;
        p.fieldOfView = fieldOfView;
        return p;
    }
    return DesiredFollowPose();
}

void Camera::Snap() {
    if (target) focus_ = target->position() + targetOffset;
    snapped_ = true;
    brain_.Cut();
}

void Camera::LateUpdate() {
    float dt = Time::unscaledDeltaTime;
    if (target) {
        glm::vec3 goal = target->position() + targetOffset;
        // Exponential easing gives the same trail at any frame rate for a still goal: sharpness 6
        // over 1/60 s covers about 9.5% of the gap.
        float k = followSharpness > 0.0f ? 1.0f - std::exp(-followSharpness * dt) : 1.0f;
        focus_ = snapped_ ? glm::mix(focus_, goal, k) : goal;
        snapped_ = true;
    }
    brain_.Update(followPose(), VirtualCamera::All(), dt);
    const CameraPose& live = brain_.pose();
    transform()->SetPosition(live.position);
    transform()->SetRotation(live.rotation);
    // The stick moves the player relative to what the player sees.
    CharacterController::viewYawDegrees = live.yawDegrees();
}

Camera* Camera::main() {
    auto& all = Registry<Camera>::All();
    return all.empty() ? nullptr : all.front();
}

CameraPose Camera::LivePose() {
    if (Camera* cam = main()) return cam->livePose();
    if (VirtualCamera* v = CameraBrain::Choose(VirtualCamera::All())) return v->pose();
    CameraPose fallback;
    fallback.rotation = EulerDegrees({35.0f, 0.0f, 0.0f});
    return fallback;
}

}  // namespace hearth
