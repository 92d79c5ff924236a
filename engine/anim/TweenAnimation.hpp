#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Ease.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Object.hpp"

namespace hearth {

enum class TweenAnimationType { Move, LocalMove, LocalRotate, Scale, Fade, PunchScale };
enum class LoopType { Restart, Yoyo };

// An authored tween of its own object (or of a float it is given, for fades):
// panels popping in, banners sliding in and out, machine parts, number punches.
class TweenAnimation : public Behaviour<TweenAnimation> {
public:
    TweenAnimationType type = TweenAnimationType::LocalMove;
    // Positions, scales or Euler degrees (rotations follow the angles, so 0 → 360
    // is a full turn); fades use x. A punch swings by `to` around the scale the
    // object has when it first plays, and ends back there.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool fromCurrent = false;  // take `from` from the target when it first plays
    float duration = 1;
    float delay = 0;  // once, before the first pass
    Ease ease = Ease::OutQuad;
    int loops = 1;  // passes; -1 repeats for ever
    LoopType loopType = LoopType::Restart;
    float loopHold = 0;    // pause after each pass but the last (a banner's stay)
    int vibrato = 10;      // punch swings
    float elasticity = 1;  // punch: 0 never swings back past the rest value, 1 fully
    // Restart whenever the component becomes active (later that frame, so fields
    // set right after AddComponent count).
    bool autoPlay = true;
    bool realTime = false;
    bool deactivateOnComplete = false;

    // Fade target, and the object that holds it so copies fade their own and a
    // destroyed holder is never written to.
    float* fadeTarget = nullptr;
    Handle<Object> fadeTargetOwner;

    EventList onComplete;

    // Plays on from where it stands (from the start if it never ran; nothing once complete).
    void DOPlay();
    // Back to the start value, then plays.
    void DORestart();
    // Back to the start value, stopped.
    void DORewind();
    void DOPause();
    // Jumps to the end value and completes.
    void DOComplete();
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    float elapsed() const { return static_cast<float>(elapsed_); }
    // delay + every pass and hold; negative when it loops for ever.
    float totalDuration() const;

    void OnEnable() override;
    void RemapReferences(const CloneMap& map) override;

    // Called by the scene's tween system once a frame.
    void Advance();

private:
    double Clock() const;
    void Capture();
    void Apply(double elapsed);
    void ApplyProgress(float k);
    void Finish();

    double elapsed_ = 0;
    double lastClock_ = 0;
    bool playing_ = false;
    bool complete_ = false;
    bool captured_ = false;
    bool autoPlayPending_ = false;
};

}  // namespace hearth
