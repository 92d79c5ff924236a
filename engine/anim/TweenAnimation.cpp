/*
 * Plays an authored tween by accumulating clock time and turning it into a pass, a progress value
 * and finally a write to the transform or the fade float. The DO methods change the play state,
 * and Advance moves it on once per frame. Each path captures the start value before anything is
 * written, and only once. Apply handles the running tween, while Finish writes the exact end pose
 * and raises the completion event.
 */
#include "engine/anim/TweenAnimation.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/anim/TweenSystem.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace hearth {
namespace {

constexpr double kEndSlack = 1e-6;

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float k) {
    if (k == 1.0f) return b;
    return a + (b - a) * k;
}

// Decaying swings that start and end at zero; elasticity scales the back swings.
float Punch(float k, int vibrato, float elasticity) {
    // One swing is half a sine wave. With vibrato 10, k = 0.05 is the first peak at 0.95, and k =
    // 0.15 is a back swing of -0.85 times elasticity.
    float swing = std::sin(glm::pi<float>() * static_cast<float>(std::max(vibrato, 1)) * k);
    if (swing < 0) swing *= elasticity;
    return (1.0f - k) * swing;
}

}  // namespace

float TweenAnimation::totalDuration() const {
    if (loops < 0) return -1;
    int passes = std::max(loops, 1);
    // The hold falls between passes only: delay 1, duration 2, three loops and hold 0.5 give 1 + 6
    // + 1 = 8 s.
    return delay + static_cast<float>(passes) * duration + static_cast<float>(passes - 1) * loopHold;
}

double TweenAnimation::Clock() const {
    return realTime ? Time::unscaledTime : Time::time;
}

void TweenAnimation::DOPlay() {
    // An explicit call cancels the pending automatic start, which would otherwise restart the
    // tween on the next Advance. The other DO methods do the same.
    autoPlayPending_ = false;
    if (complete_) return;
    Capture();
    // Resuming resets the clock so that paused time is not counted. While already playing it is
    // left alone, or the time since the last step would be lost.
    if (!playing_) lastClock_ = Clock();
    playing_ = true;
}

void TweenAnimation::DORestart() {
    autoPlayPending_ = false;
    // Has to come before ApplyProgress, which writes a pose computed from `from`.
    Capture();
    elapsed_ = 0;
    complete_ = false;
    playing_ = true;
    lastClock_ = Clock();
    // Shows the start value at once, so it is also what is seen during the delay.
    ApplyProgress(0);
}

void TweenAnimation::DORewind() {
    autoPlayPending_ = false;
    Capture();
    elapsed_ = 0;
    complete_ = false;
    playing_ = false;
    ApplyProgress(0);
}

void TweenAnimation::DOPause() {
    autoPlayPending_ = false;
    playing_ = false;
}

void TweenAnimation::DOComplete() {
    autoPlayPending_ = false;
    Capture();
    Finish();
}

void TweenAnimation::OnEnable() {
    TweenSystem::Of(*sceneObject()).AddAnimation(this);
    lastClock_ = Clock();
    autoPlayPending_ = true;
}

// Points a copied component at the copy's own float. Nothing changes without a live owner, or when
// the owner was not part of the cloned set.
void TweenAnimation::RemapReferences(const CloneMap& map) {
    Object* owner = fadeTargetOwner.Get();
    if (!fadeTarget || !owner) return;
    Object* copy = map.Fix(owner);
    if (copy == owner) return;
    // Same type, same layout: the copy's float sits at the same offset.
    auto offset = reinterpret_cast<char*>(fadeTarget) - reinterpret_cast<char*>(owner);
    fadeTarget = reinterpret_cast<float*>(reinterpret_cast<char*>(copy) + offset);
    fadeTargetOwner = copy;
}

void TweenAnimation::Advance() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (autoPlay) DORestart();
    }
    if (!playing_) return;
    double now = Clock();
    // Summing steps instead of subtracting a start time is what lets pauses drop out of elapsed_.
    elapsed_ += now - lastClock_;
    lastClock_ = now;
    float total = totalDuration();
    // An endless tween has a total of -1 and never finishes here.
    if (total >= 0 && elapsed_ + kEndSlack >= total)
        Finish();
    else
        Apply(elapsed_);
}

void TweenAnimation::Capture() {
    if (captured_) return;
    // Later restarts reuse the first captured value, even if the object has been moved since.
    captured_ = true;
    Transform* t = transform();
    if (!t) return;
    // A punch always takes the current scale as its rest value, whatever fromCurrent says.
    if (type == TweenAnimationType::PunchScale) {
        from = t->localScale;
        return;
    }
    if (!fromCurrent) return;
    switch (type) {
        case TweenAnimationType::Move:
            from = t->position();
            break;
        case TweenAnimationType::LocalMove:
            from = t->localPosition;
            break;
        case TweenAnimationType::LocalRotate:
            from = t->localEulerAngles();
            break;
        case TweenAnimationType::Scale:
            from = t->localScale;
            break;
        case TweenAnimationType::Fade:
            if (fadeTarget) from.x = *fadeTarget;
            break;
        case TweenAnimationType::PunchScale:
            break;
    }
}

void TweenAnimation::Apply(double e) {
    e -= delay;
    // Nothing is written during the delay.
    if (e < 0) return;
    double cycle = static_cast<double>(duration) + loopHold;
    // With duration 1 and hold 0.5, e = 1.75 is pass 1 at 0.25 s, so t = 0.25, or 0.75 on a yoyo's
    // way back. At e = 1.2 the clamp keeps t at 1 for the hold.
    double pass = cycle > 0 ? std::floor(e / cycle) : 0;
    double within = e - pass * cycle;
    float t = duration > 0 ? static_cast<float>(std::min(1.0, within / duration)) : 1.0f;
    bool backward = loopType == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0;
    ApplyProgress(EaseValue(ease, backward ? 1.0f - t : t));
}

void TweenAnimation::ApplyProgress(float k) {
    Transform* t = transform();
    if (!t) return;
    switch (type) {
        case TweenAnimationType::Move:
            t->SetPosition(Lerp(from, to, k));
            break;
        case TweenAnimationType::LocalMove:
            t->localPosition = Lerp(from, to, k);
            break;
        case TweenAnimationType::LocalRotate:
            t->SetLocalEulerAngles(Lerp(from, to, k));
            break;
        case TweenAnimationType::Scale:
            t->localScale = Lerp(from, to, k);
            break;
        case TweenAnimationType::PunchScale:
            t->localScale = from + to * Punch(k, vibrato, elasticity);
            break;
        case TweenAnimationType::Fade:
            // A zero id means no owner was given, and the float is written directly. A set id
            // whose object is gone skips the write.
            if (fadeTarget && (!fadeTargetOwner.id() || fadeTargetOwner)) *fadeTarget = Lerp(from, to, k).x;
            break;
    }
}

void TweenAnimation::Finish() {
    // The state is settled before onComplete runs, so a callback that calls DORestart is not
    // overwritten afterwards.
    playing_ = false;
    complete_ = true;
    // An endless tween gets here only through DOComplete and ends as after a single pass. A yoyo
    // with an even number of passes ends back at `from`.
    int passes = loops < 0 ? 1 : std::max(loops, 1);
    bool endsBackward = loopType == LoopType::Yoyo && passes % 2 == 0;
    ApplyProgress(endsBackward ? 0.0f : 1.0f);
    onComplete.Invoke();
    if (deactivateOnComplete && sceneObject()) sceneObject()->SetActive(false);
}

}  // namespace hearth
