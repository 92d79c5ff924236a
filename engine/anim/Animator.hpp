#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"

namespace hearth {

// Animation parameters and a small state machine whose current state drives a
// procedural pose. Unknown parameters read as 0 / false. The machine advances
// once a frame after Update and the sequences (so parameters set anywhere in a
// frame are seen that frame), on scaled time: pausing freezes the pose.
class Animator : public Behaviour<Animator> {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;            // playback rate of state time
    bool unscaledTime = false;  // keep animating while the game is paused
    // Deactivating the object returns the machine to its default state and
    // clears the parameters, unless this is set.
    bool keepStateOnDisable = false;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires (or it is reset).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Every trigger fired, in order, kept across resets for tests and dumps.
    const std::vector<std::string>& firedTriggers() const { return fired_; }
    void ClearFiredTriggers() { fired_.clear(); }

    // Current state; empty without a controller.
    const std::string& state() const;
    float stateTime() const { return stateTime_; }
    // stateTime over the state's length (not wrapped, so a loop's pass count is the integer part).
    float normalizedTime() const;
    const AnimatorState* stateInfo() const;
    // The state left by the last transition, and its time, for the cross-fade.
    const std::string& previousState() const { return previous_; }
    float previousStateTime() const { return previousTime_; }
    // Weight of the current pose against the previous one: 0 → 1 over the cross-fade.
    float blendWeight() const;
    bool IsInTransition() const { return blendWeight() < 1; }

    // Jumps straight into a state (no conditions, no cross-fade).
    void Play(std::string_view stateName);
    // Back to the default state with all parameters cleared.
    void Rebind();
    // Advances the machine by dt seconds of its clock and takes at most one transition.
    void Tick(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const AnimatorTransition* FindTransition() const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void EnsureBound();

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::vector<std::string> fired_;

    const AnimatorController* bound_ = nullptr;
    std::string state_;
    float stateTime_ = 0;
    std::string previous_;
    float previousTime_ = 0;
    float crossFade_ = 0;
    float blendElapsed_ = 0;
};

}  // namespace hearth
