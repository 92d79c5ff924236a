#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/anim/Ease.hpp"

namespace hearth {

class SceneObject;
class Transform;
struct TweenState;

// A tween in flight. Empty or finished handles are safe to use.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> t) : tween_(std::move(t)) {}

    // Runs once at the end (or on Kill(true)); never for a killed tween or one
    // whose object was destroyed.
    TweenHandle& OnComplete(std::function<void()> fn);
    void Kill(bool complete = false);
    bool isActive() const;

private:
    std::weak_ptr<TweenState> tween_;
};

// Code-driven tweens from the current value to a target. They start from the
// value the target has when they first run (later that frame), advance on
// scaled time unless realTime, and end exactly on the target after `seconds`.
// Several tweens on the same value all run; the one started last wins.
struct Tweens {
    static TweenHandle Move(Transform* t, glm::vec3 to, float seconds, Ease ease = Ease::OutQuad,
                            bool realTime = false);
    static TweenHandle LocalMove(Transform* t, glm::vec3 to, float seconds, Ease ease = Ease::OutQuad,
                                 bool realTime = false);
    // Rotations take the shortest way.
    static TweenHandle Rotate(Transform* t, glm::quat to, float seconds, Ease ease = Ease::OutQuad,
                              bool realTime = false);
    static TweenHandle Rotate(Transform* t, glm::vec3 eulerDegrees, float seconds, Ease ease = Ease::OutQuad,
                              bool realTime = false);
    static TweenHandle LocalRotate(Transform* t, glm::quat to, float seconds, Ease ease = Ease::OutQuad,
                                   bool realTime = false);
    static TweenHandle LocalRotate(Transform* t, glm::vec3 eulerDegrees, float seconds,
                                   Ease ease = Ease::OutQuad, bool realTime = false);
    static TweenHandle Scale(Transform* t, glm::vec3 to, float seconds, Ease ease = Ease::OutQuad,
                             bool realTime = false);
    // A float from `from` to `to`, handed to apply each frame while owner lives.
    static TweenHandle To(SceneObject* owner, float from, float to, float seconds,
                          std::function<void(float)> apply, Ease ease = Ease::OutQuad, bool realTime = false);

    // Ends every tween on t; returns how many there were.
    static int Kill(Transform* t, bool complete = false);
    static bool IsTweening(const Transform* t);
};

}  // namespace hearth

// The authored tween component belongs with the tween API.
#include "engine/anim/TweenAnimation.hpp"
