#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
    // The controller's transitions with names turned into numbers and
    // parameters into pointers at this animator's values, so a tick compares
    // integers instead of looking names up. Made again when the controller
    // changes or the parameters are cleared; never copied with the component
    // (its pointers point into this one's maps).
    struct Compiled {
        struct Condition {
            ConditionMode mode;
            float threshold;
            float* value;  // Greater, Less
            bool* flag;    // IsTrue, IsFalse, Trigger
        };
        struct Transition {
            const AnimatorTransition* source;
            int from;  // -1: any state
            int to;
            size_t firstCondition, endCondition;
        };
        // Held, so that a new controller can never take the address of the one compiled.
        std::shared_ptr<const AnimatorController> controller;
        size_t states = 0, transitions = 0;
        std::map<std::string, int, std::less<>> ids;  // state names, also those only transitions name
        std::vector<float> lengths;                   // by id, for normalized time (1 s without a length)
        // The any-state group first, then each state's own, each in the order added.
        std::vector<Transition> list;
        size_t anyStateCount = 0;
        std::vector<std::pair<size_t, size_t>> byState;  // by id: its own transitions in list
        // Whether a transition out of the state (by id), or one from any state,
        // waits for an exit time: only those can fire with nothing else changed.
        std::vector<char> timed;
        bool anyTimed = false;
        std::vector<Condition> conditions;
        int state = -1;  // id of state_

        Compiled() = default;
        Compiled(const Compiled&) {}
        Compiled& operator=(const Compiled&) {
            controller = nullptr;
            return *this;
        }
        int Id(std::string_view name) const;
    };

    const Compiled::Transition* FindTransition() const;
    bool WaitsOnTime() const;
    bool ConditionsHold(const Compiled::Transition& t) const;
    void Take(const Compiled::Transition& t);
    void EnsureBound();
    void EnsureCompiled() {
        if (!IsCompiled()) Compile();
    }
    bool IsCompiled() const {
        const Compiled& k = compiled_;
        return k.controller.get() == controller.get() && k.states == controller->states.size() &&
               k.transitions == controller->transitions.size();
    }
    void Compile();
    void ClearParameters();

    // The float last read by name (the rig reads "Speed" every frame); it
    // points into floats_, so it goes when they are cleared or copied.
    struct LastRead {
        const std::pair<const std::string, float>* entry = nullptr;
        LastRead() = default;
        LastRead(const LastRead&) {}
        LastRead& operator=(const LastRead&) {
            entry = nullptr;
            return *this;
        }
    };

    std::map<std::string, float, std::less<>> floats_;
    mutable LastRead lastFloat_;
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
    Compiled compiled_;
    // Set when a tick found no transition; any change of parameters, state or
    // controller clears it. While set, only a transition waiting on time can fire.
    bool settled_ = false;
};

}  // namespace hearth
