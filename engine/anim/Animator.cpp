/*
 * Runs the parameter-driven state machine behind each Animator. A scene system ticks the
 * registered animators; a tick binds to the current controller, advances the clocks, compiles the
 * transitions if needed and takes at most one. The compiled form points straight at values in the
 * parameter maps, so those entries may change but must not be erased without dropping it, as
 * ClearParameters does. Setters clear settled_, which otherwise lets a tick skip the search when
 * nothing could have changed its result.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>

#include "engine/anim/LiveList.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace hearth {
namespace {

// Advances every animator of a scene after Update and the sequences.
struct AnimatorSystem : Scene::System {
    explicit AnimatorSystem(Scene& s) : scene(s) {}
    Scene& scene;
    LiveList<Animator> animators;

    static void Register(Animator* a) {
        // An animator without a scene is not registered and so gets no ticks from here.
        if (Scene* s = a->scene()) s->GetSystem<AnimatorSystem>().animators.Add(a);
    }
    // Each animator picks its own clock. With the game paused the scaled delta is 0 and Tick
    // returns early, while unscaled ones keep moving.
    void FrameTick() override {
        animators.ForEach(
            scene, [](Animator* a) { a->Tick(a->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); },
            Register);
    }
};

// Assigns without building a key string when the parameter already exists;
// says whether the value changed.
template <class M, class V>
bool Store(M& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), value);
        return true;
    }
    // Setting the same value again reports no change, so code that writes a parameter every frame
    // does not wake a settled machine.
    const bool changed = !(it->second == value);
    it->second = value;
    return changed;
}

// Reads without adding an entry; a missing name gives the value type's zero, which is false for
// the flags.
template <class M>
auto Lookup(const M& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? typename M::mapped_type{} : it->second;
}

// A static string, because state() returns a reference and needs something that outlives the call.
const std::string& Empty() {
    static const std::string none;
    return none;
}

}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    if (Store(floats_, name, value)) settled_ = false;
}
float Animator::GetFloat(std::string_view name) const {
    // Map entries keep their address while others are added, so the remembered one stays good
    // until the map is cleared. A miss is not remembered, as the name may be added later.
    if (lastFloat_.entry && lastFloat_.entry->first == name) return lastFloat_.entry->second;
    auto it = floats_.find(name);
    if (it == floats_.end()) return 0.0f;
    lastFloat_.entry = &*it;
    return it->second;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Store(bools_, name, value)) settled_ = false;
}
bool Animator::GetBool(std::string_view name) const {
    return Lookup(bools_, name);
}

void Animator::SetTrigger(std::string_view name) {
    // Wakes the machine and is logged even when the trigger was already set: two calls before a
    // tick give two entries in fired_ but one flag to consume.
    Store(triggers_, name, true);
    settled_ = false;
    fired_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    // Written in place, not erased, since compiled conditions may point at this flag. An unknown
    // name adds nothing.
    if (it != triggers_.end()) it->second = false;
    settled_ = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(triggers_, name);
}

const std::string& Animator::state() const {
    // A controller assigned since the last binding already answers with its default state, though
    // state_ is only replaced by the next EnsureBound.
    if (controller && controller.get() != bound_) return controller->defaultState;
    return controller ? state_ : Empty();
}

const AnimatorState* Animator::stateInfo() const {
    return controller ? controller->FindState(state()) : nullptr;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = stateInfo();
    float length = s && s->length > 0 ? s->length : 1.0f;
    // With a length of 0.5 s, 1.5 s in the state gives 3.0. A missing or zero length counts as 1
    // s.
    return stateTime_ / length;
}

float Animator::blendWeight() const {
    // A 0.2 s fade gives 0.25 after 0.05 s. Without a fade the weight is 1 at once, so Play never
    // counts as a transition.
    return crossFade_ > 0 ? std::min(1.0f, blendElapsed_ / crossFade_) : 1.0f;
}

void Animator::Play(std::string_view stateName) {
    // Binding first matters: a new controller bound later, in Tick, would put its default state
    // over the one chosen here.
    EnsureBound();
    if (!controller || !controller->FindState(stateName)) {
        Log::Warning("Animator on '{}': no state '{}'", name(), stateName);
        return;
    }
    previous_ = state_;
    previousTime_ = stateTime_;
    state_ = std::string(stateName);
    // Gives -1 while nothing is compiled; Compile looks the id up again from state_.
    compiled_.state = compiled_.Id(state_);
    stateTime_ = 0;
    crossFade_ = blendElapsed_ = 0;
    settled_ = false;
}

void Animator::ClearParameters() {
    floats_.clear();
    bools_.clear();
    triggers_.clear();
    compiled_.controller = nullptr;  // its pointers went with the values
    lastFloat_.entry = nullptr;
    settled_ = false;
}

void Animator::Rebind() {
    ClearParameters();
    // Forgetting the binding makes EnsureBound start over even though the controller is the same.
    bound_ = nullptr;
    EnsureBound();
}

void Animator::EnsureBound() {
    if (controller.get() == bound_) return;
    bound_ = controller.get();
    state_ = controller ? controller->defaultState : std::string();
    compiled_.state = compiled_.Id(state_);
    previous_.clear();
    stateTime_ = previousTime_ = 0;
    crossFade_ = blendElapsed_ = 0;
    settled_ = false;
}

void Animator::Tick(float dt) {
    // Before the early return, so a new controller is taken up even on a tick with no time in it.
    EnsureBound();
    if (!controller || dt <= 0) return;
    float step = dt * speed;
    // The clocks advance before the settled check, so pose and fade keep moving when the search is
    // skipped.
    stateTime_ += step;
    previousTime_ += step;
    blendElapsed_ += step;
    EnsureCompiled();
    // A settled machine can still fire once an exit time passes, so it keeps searching if the
    // current state or the any-state group has one.
    if (settled_ && !WaitsOnTime()) return;
    if (const Compiled::Transition* t = FindTransition())
        Take(*t);
    else
        settled_ = true;
}

bool Animator::WaitsOnTime() const {
    const Compiled& k = compiled_;
    return k.anyTimed || (k.state >= 0 && k.timed[size_t(k.state)]);
}

int Animator::Compiled::Id(std::string_view name) const {
    auto it = ids.find(name);
    return it == ids.end() ? -1 : it->second;
}

void Animator::Compile() {
    const AnimatorController* c = controller.get();
    Compiled& k = compiled_;
    // Taking the controller marks the result as current. IsCompiled also compares the number of
    // states and transitions, so adding one to the same controller compiles again.
    k.controller = controller;
    settled_ = false;
    k.states = c->states.size();
    k.transitions = c->transitions.size();
    k.ids.clear();
    k.lengths.clear();
    k.list.clear();
    k.byState.clear();
    k.conditions.clear();
    k.timed.clear();
    k.anyTimed = false;
    // Gives a name its number on first sight, the next index in lengths, so ids and lengths stay
    // in step. A name that only a transition mentions gets an id too, with a length of 1 s.
    auto intern = [&](const std::string& name) {
        auto [it, added] = k.ids.try_emplace(name, static_cast<int>(k.lengths.size()));
        if (added) {
            const AnimatorState* s = c->FindState(name);
            k.lengths.push_back(s && s->length > 0 ? s->length : 1.0f);
        }
        return it->second;
    };
    for (auto& s : c->states) intern(s.name);
    for (auto& t : c->transitions) {
        intern(t.to);
        if (!t.from.empty()) intern(t.from);
    }
    auto compile = [&](const AnimatorTransition& t, int from) {
        Compiled::Transition ct{&t, from, k.Id(t.to), k.conditions.size(), 0};
        for (auto& cond : t.conditions) {
            Compiled::Condition cc{cond.mode, cond.threshold, nullptr, nullptr};
            if (cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less)
                cc.value = &floats_.try_emplace(cond.parameter, 0.0f).first->second;
            else
                cc.flag = &(cond.mode == ConditionMode::Trigger ? triggers_ : bools_)
                               .try_emplace(cond.parameter, false)
                               .first->second;
            k.conditions.push_back(cc);
        }
        ct.endCondition = k.conditions.size();
        k.list.push_back(ct);
        // An exit time of 0 counts as timed; only a negative one means there is none.
        if (t.exitTime >= 0) {
            if (from < 0)
                k.anyTimed = true;
            else
                k.timed[size_t(from)] = 1;
        }
    };
    // Any-state transitions go first in the list, then each state's own as one run. With two
    // any-state ones and three from state 0, anyStateCount is 2 and state 0 has the range 2 to 5,
    // end excluded.
    for (auto& t : c->transitions)
        if (t.from.empty()) compile(t, -1);
    k.anyStateCount = k.list.size();
    k.byState.assign(k.lengths.size(), {0, 0});
    k.timed.assign(k.lengths.size(), 0);
    for (int id = 0; id < static_cast<int>(k.lengths.size()); ++id) {
        k.byState[size_t(id)].first = k.list.size();
        for (auto& t : c->transitions)
            if (!t.from.empty() && k.Id(t.from) == id) compile(t, id);
        k.byState[size_t(id)].second = k.list.size();
    }
    // Needs the finished ids; the number held before may belong to another controller.
    k.state = k.Id(state_);
}

const Animator::Compiled::Transition* Animator::FindTransition() const {
    const Compiled& k = compiled_;
    const float length = k.state >= 0 ? k.lengths[size_t(k.state)] : 1.0f;
    const float normalized = stateTime_ / length;
    auto first = [&](size_t begin, size_t end) -> const Compiled::Transition* {
        for (size_t i = begin; i < end; ++i) {
            const Compiled::Transition& t = k.list[i];
            // Stops an any-state transition from restarting its own target on every tick. A
            // state's own transition back to itself is not held back.
            if (t.from < 0 && t.to == k.state && !t.source->canTransitionToSelf) continue;
            // The exit time is a lower bound, not a moment: 0.9 in a 2 s state allows the
            // transition from 1.8 s on, at any later tick.
            if (t.source->exitTime >= 0 && normalized < t.source->exitTime) continue;
            if (ConditionsHold(t)) return &t;
        }
        return nullptr;
    };
    // The first match in order wins, and any-state transitions come before the state's own.
    if (const Compiled::Transition* t = first(0, k.anyStateCount)) return t;
    if (k.state < 0) return nullptr;
    auto [begin, end] = k.byState[size_t(k.state)];
    return first(begin, end);
}

// All conditions must hold, so an empty list passes at once. Greater and Less are strict: a value
// equal to the threshold satisfies neither. Triggers are only read here, as the transition may
// still fail on a later condition.
bool Animator::ConditionsHold(const Compiled::Transition& t) const {
    for (size_t i = t.firstCondition; i < t.endCondition; ++i) {
        const Compiled::Condition& c = compiled_.conditions[i];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::Greater:
                holds = *c.value > c.threshold;
                break;
            case ConditionMode::Less:
                holds = *c.value < c.threshold;
                break;
            case ConditionMode::IsTrue:
            case ConditionMode::Trigger:
                holds = *c.flag;
                break;
            case ConditionMode::IsFalse:
                holds = !*c.flag;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Take(const Compiled::Transition& t) {
    // Uses up only the triggers this transition tested; others stay set for a later one.
    for (size_t i = t.firstCondition; i < t.endCondition; ++i) {
        const Compiled::Condition& c = compiled_.conditions[i];
        if (c.mode == ConditionMode::Trigger) *c.flag = false;
    }
    previous_ = state_;
    previousTime_ = stateTime_;
    state_ = t.source->to;
    compiled_.state = t.to;
    stateTime_ = 0;
    crossFade_ = t.source->crossFade;
    blendElapsed_ = 0;
    // The new state's transitions have not been looked at yet, so the next tick must search.
    settled_ = false;
}

void Animator::Awake() {
    EnsureBound();
}

void Animator::OnEnable() {
    AnimatorSystem::Register(this);
}

void Animator::OnDisable() {
    if (keepStateOnDisable) return;
    ClearParameters();
    // With the binding gone, state() reports the default state right away, and the next
    // EnsureBound resets the times and the fade.
    bound_ = nullptr;
}

}  // namespace hearth
