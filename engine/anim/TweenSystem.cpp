/*
 * Steps a scene's tweens once per frame, code-driven ones first and authored components after
 * them. Tweens run in the order they were added, so of two writing the same value the later one
 * has the last word. Ending a tween only sets its finished flag, and the list is swept after the
 * loop. Tweens whose owner changed scene are passed to that scene's system.
 */
#include "engine/anim/TweenSystem.hpp"

#include <algorithm>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace hearth {
namespace {
// Clock readings are sums of frame steps; this absorbs their rounding so a
// tween ends in the same frame as a wait of the same length.
constexpr double kEndSlack = 1e-6;
}  // namespace

double TweenState::Clock() const {
    return realTime ? Time::unscaledTime : Time::time;
}

void TweenState::Complete() {
    if (finished) return;
    // Set before the callbacks, so killing or completing the tween from inside one of them does
    // nothing.
    finished = true;
    if (apply) apply(1.0f);
    if (onComplete) {
        // Moved out first, so the callback and what it captures are released when this call ends.
        auto fn = std::move(onComplete);
        fn();
    }
}

TweenSystem& TweenSystem::Of(const SceneObject& obj) {
    return obj.scene()->GetSystem<TweenSystem>();
}

TweenHandle TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

int TweenSystem::Kill(const Transform* target, bool complete) {
    int n = 0;
    for (auto& t : tweens_) {
        if (t->finished || t->target != target) continue;
        ++n;
        if (complete && t->owner)
            t->Complete();
        else
            t->finished = true;
    }
    return n;
}

bool TweenSystem::IsTweening(const Transform* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](auto& t) { return !t->finished && t->target == target; });
}

void TweenSystem::Advance(TweenState& t) {
    double elapsed = t.Clock() - t.start;
    // A zero duration completes here on the first step and never reaches the division below.
    if (elapsed + kEndSlack >= t.duration)
        t.Complete();
    else
        t.apply(EaseValue(t.ease, static_cast<float>(elapsed / t.duration)));
}

void TweenSystem::FrameTick() {
    // Tweens started by a completion callback wait for the next frame.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // The shared copy keeps the tween alive and the index stays valid when a callback adds
        // tweens and the vector reallocates.
        std::shared_ptr<TweenState> t = tweens_[i];
        if (t->finished) continue;
        SceneObject* owner = t->owner.Get();
        if (!owner || owner->isDestroyed()) {
            t->finished = true;
        } else if (owner->scene() != &scene_) {
            // The start time goes along, so progress continues where it was. The emptied slot is
            // removed by the sweep below.
            Of(*owner).tweens_.push_back(t);
            tweens_[i] = nullptr;
        } else {
            Advance(*t);
        }
    }
    std::erase_if(tweens_, [](auto& t) { return !t || t->finished; });
    animations_.ForEach(
        scene_, [](TweenAnimation* a) { a->Advance(); },
        [](TweenAnimation* a) { Of(*a->sceneObject()).AddAnimation(a); });
}

}  // namespace hearth
