#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.hpp"
#include "engine/anim/LiveList.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

namespace hearth {

class TweenAnimation;
class Transform;

struct TweenState {
    Handle<SceneObject> owner;          // the tween ends silently once this is gone
    const Transform* target = nullptr;  // for Kill(Transform*); null for value tweens
    float duration = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    double start = 0;                  // clock reading at creation
    std::function<void(float)> apply;  // eased progress, 0 → 1
    std::function<void()> onComplete;
    bool finished = false;

    double Clock() const;
    // Applies the end value and runs onComplete.
    void Complete();
};

// The per-scene tween runner: ticks code-driven tweens and authored
// TweenAnimations once a frame, after the sequences.
class TweenSystem : public Scene::System {
public:
    explicit TweenSystem(Scene& scene) : scene_(scene) {}

    TweenHandle Add(std::shared_ptr<TweenState> tween);
    int Kill(const Transform* target, bool complete);
    bool IsTweening(const Transform* target) const;
    void AddAnimation(TweenAnimation* a) { animations_.Add(a); }
    size_t tweenCount() const { return tweens_.size(); }

    void FrameTick() override;

    // The system of the scene that holds obj.
    static TweenSystem& Of(const SceneObject& obj);

private:
    void Advance(TweenState& t);
    Scene& scene_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    LiveList<TweenAnimation> animations_;
};

}  // namespace hearth
