/*
 * Creates code-driven tweens and the handles that control them. Each factory packs a getter, a
 * setter and a mixing function into the apply callback of a TweenState, which the TweenSystem of
 * the object's scene then owns and steps. Handles keep only a weak reference, so they never
 * prolong a tween and turn inactive once it has ended. Stopping a tween just marks it finished;
 * the system removes it on a later sweep.
 */
#include "engine/anim/Tween.hpp"

#include <optional>

#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace hearth {
namespace {

// Shared by the transform tweens: get reads the current value, set writes one, and mix blends from
// the start value at progress k. A null transform gives an empty handle.
template <class Get, class Set, class Mix>
TweenHandle Start(Transform* t, float seconds, Ease ease, bool realTime, Get get, Set set, Mix mix) {
    if (!t) {
        Log::Warning("Tween on a missing transform ignored");
        return {};
    }
    auto tween = std::make_shared<TweenState>();
    tween->owner = t->sceneObject();
    tween->target = t;
    tween->duration = seconds;
    tween->ease = ease;
    tween->realTime = realTime;
    // Time counts from this call, although the start value is read only at the first step.
    tween->start = tween->Clock();
    using Value = decltype(get(t));
    // The lambda is mutable so that it can keep the start value from its first call. It holds a
    // raw transform pointer, which is why the system tests the owner before calling apply.
    tween->apply = [t, get, set, mix, from = std::optional<Value>()](float k) mutable {
        if (!from) from = get(t);
        set(t, mix(*from, k));
    };
    return TweenSystem::Of(*t->sceneObject()).Add(std::move(tween));
}

// The last step lands on the target itself, not on a rounded sum.
auto Lerp(glm::vec3 to) {
    // From 2 to 10, k = 0.25 gives 2 + 8 * 0.25 = 4. An overshooting ease passes k above 1 and
    // goes beyond the target for a while.
    return [to](glm::vec3 from, float k) { return k == 1.0f ? to : from + (to - from) * k; };
}

// glm::slerp goes the short way round.
auto Slerp(glm::quat to) {
    return [to](glm::quat from, float k) { return k == 1.0f ? to : glm::normalize(glm::slerp(from, to, k)); };
}

}  // namespace

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // A second call replaces the earlier callback, and on a finished tween the callback is dropped
    // without being run.
    if (auto t = tween_.lock(); t && !t->finished) t->onComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    auto t = tween_.lock();
    if (!t || t->finished) return;
    // With the owner gone there is nothing left to write to, so even a completing kill only marks
    // the tween and its callback does not run.
    if (complete && t->owner)
        t->Complete();
    else
        t->finished = true;
}

bool TweenHandle::isActive() const {
    auto t = tween_.lock();
    // A finished tween may still be in the system's list until the sweep, so the flag is checked
    // as well as the pointer.
    return t && !t->finished;
}

TweenHandle Tweens::Move(Transform* t, glm::vec3 to, float seconds, Ease ease, bool realTime) {
    return Start(
        t, seconds, ease, realTime, [](Transform* x) { return x->position(); },
        [](Transform* x, glm::vec3 v) { x->SetPosition(v); }, Lerp(to));
}

TweenHandle Tweens::LocalMove(Transform* t, glm::vec3 to, float seconds, Ease ease, bool realTime) {
    return Start(
        t, seconds, ease, realTime, [](Transform* x) { return x->localPosition; },
        [](Transform* x, glm::vec3 v) { x->localPosition = v; }, Lerp(to));
}

TweenHandle Tweens::Rotate(Transform* t, glm::quat to, float seconds, Ease ease, bool realTime) {
    return Start(
        t, seconds, ease, realTime, [](Transform* x) { return x->rotation(); },
        [](Transform* x, glm::quat q) { x->SetRotation(q); }, Slerp(to));
}

TweenHandle Tweens::Rotate(Transform* t, glm::vec3 eulerDegrees, float seconds, Ease ease, bool realTime) {
    // The angles become one quaternion first, so a turn of 360 degrees ends up as no visible turn.
    return Rotate(t, EulerDegrees(eulerDegrees), seconds, ease, realTime);
}

TweenHandle Tweens::LocalRotate(Transform* t, glm::quat to, float seconds, Ease ease, bool realTime) {
    return Start(
        t, seconds, ease, realTime, [](Transform* x) { return x->localRotation; },
        [](Transform* x, glm::quat q) { x->localRotation = q; }, Slerp(to));
}

TweenHandle Tweens::LocalRotate(Transform* t, glm::vec3 eulerDegrees, float seconds, Ease ease,
                                bool realTime) {
    return LocalRotate(t, EulerDegrees(eulerDegrees), seconds, ease, realTime);
}

TweenHandle Tweens::Scale(Transform* t, glm::vec3 to, float seconds, Ease ease, bool realTime) {
    return Start(
        t, seconds, ease, realTime, [](Transform* x) { return x->localScale; },
        [](Transform* x, glm::vec3 v) { x->localScale = v; }, Lerp(to));
}

TweenHandle Tweens::To(SceneObject* owner, float from, float to, float seconds,
                       std::function<void(float)> apply, Ease ease, bool realTime) {
    // Unlike the transform tweens, a missing owner or callback is ignored without a warning.
    if (!owner || !apply) return {};
    auto tween = std::make_shared<TweenState>();
    tween->owner = owner;
    tween->duration = seconds;
    tween->ease = ease;
    tween->realTime = realTime;
    tween->start = tween->Clock();
    // Both ends are given up front, so no start value is captured. No target is set either, since
    // there is no transform to match on.
    tween->apply = [from, to, apply = std::move(apply)](float k) {
        apply(k == 1.0f ? to : from + (to - from) * k);
    };
    return TweenSystem::Of(*owner).Add(std::move(tween));
}

int Tweens::Kill(Transform* t, bool complete) {
    if (!t) return 0;
    // A scene without a tween system simply counts as having no tweens.
    auto* sys = t->sceneObject()->scene()->FindSystem<TweenSystem>();
    return sys ? sys->Kill(t, complete) : 0;
}

bool Tweens::IsTweening(const Transform* t) {
    if (!t) return false;
    auto* sys = t->sceneObject()->scene()->FindSystem<TweenSystem>();
    return sys && sys->IsTweening(t);
}

}  // namespace hearth
