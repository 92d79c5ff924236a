/*
 * Appends states and transitions in call order, returning the controller so calls chain, and finds
 * states by a linear name scan.
 */
#include "engine/anim/AnimatorController.hpp"

namespace hearth {

AnimatorController& AnimatorController::AddState(std::string name, float length, bool loop) {
    if (defaultState.empty()) defaultState = name;
    states.push_back({std::move(name), length, loop});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
    transitions.push_back(std::move(t));
    return *this;
}

// The pointer goes stale once a later AddState makes the vector grow.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace hearth
