#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hearth {

enum class ConditionMode { Greater, Less, IsTrue, IsFalse, Trigger };

// One test on a parameter; a transition fires when all of its conditions hold.
struct AnimatorCondition {
    ConditionMode mode = ConditionMode::Trigger;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    // Seconds of one pass; 0 means the state has no natural length (counted as 1 s
    // for normalized time and exit times).
    float length = 0;
    bool loop = true;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Normalized time of the source state before the transition may fire; < 0: none.
    float exitTime = -1;
    float crossFade = 0.2f;  // seconds over which the renderer blends the poses
    // An any-state transition into the state it is already in restarts it (and
    // consumes its trigger) only when this is set.
    bool canTransitionToSelf = false;
};

// Authored, shared state-machine data. Any-state transitions are checked before
// the current state's own, each group in the order it was added.
class AnimatorController {
public:
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // The first state added becomes the default.
    AnimatorController& AddState(std::string name, float length = 0, bool loop = true);
    AnimatorController& AddTransition(AnimatorTransition t);

    const AnimatorState* FindState(std::string_view name) const;
};

// Condition shorthands for building controllers in code.
namespace when {
inline AnimatorCondition Greater(std::string p, float v) {
    return {ConditionMode::Greater, std::move(p), v};
}
inline AnimatorCondition Less(std::string p, float v) {
    return {ConditionMode::Less, std::move(p), v};
}
inline AnimatorCondition IsTrue(std::string p) {
    return {ConditionMode::IsTrue, std::move(p), 0};
}
inline AnimatorCondition IsFalse(std::string p) {
    return {ConditionMode::IsFalse, std::move(p), 0};
}
inline AnimatorCondition Trigger(std::string p) {
    return {ConditionMode::Trigger, std::move(p), 0};
}
}  // namespace when

}  // namespace hearth
