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
        if (Scene* s = a->scene()) s->GetSystem<AnimatorSystem>().animators.Add(a);
    }
    void FrameTick() override {
        animators.ForEach(
            scene, [](Animator* a) { a->Tick(a->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); },
            Register);
    }
};

// Assigns without building a key string when the parameter already exists.
template <class M, class V>
void Store(M& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}

template <class M>
auto Lookup(const M& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? typename M::mapped_type{} : it->second;
}

const std::string& Empty() {
    static const std::string none;
    return none;
}

}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return Lookup(floats_, name);
}
void Animator::SetBool(std::string_view name, bool value) {
    Store(bools_, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return Lookup(bools_, name);
}

void Animator::SetTrigger(std::string_view name) {
    Store(triggers_, name, true);
    fired_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(triggers_, name);
}

const std::string& Animator::state() const {
    if (controller && controller.get() != bound_) return controller->defaultState;
    return controller ? state_ : Empty();
}

const AnimatorState* Animator::stateInfo() const {
    return controller ? controller->FindState(state()) : nullptr;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = stateInfo();
    float length = s && s->length > 0 ? s->length : 1.0f;
    return stateTime_ / length;
}

float Animator::blendWeight() const {
    return crossFade_ > 0 ? std::min(1.0f, blendElapsed_ / crossFade_) : 1.0f;
}

void Animator::Play(std::string_view stateName) {
    EnsureBound();
    if (!controller || !controller->FindState(stateName)) {
        Log::Warning("Animator on '{}': no state '{}'", name(), stateName);
        return;
    }
    previous_ = state_;
    previousTime_ = stateTime_;
    state_ = std::string(stateName);
    stateTime_ = 0;
    crossFade_ = blendElapsed_ = 0;
}

void Animator::Rebind() {
    floats_.clear();
    bools_.clear();
    triggers_.clear();
    bound_ = nullptr;
    EnsureBound();
}

void Animator::EnsureBound() {
    if (controller.get() == bound_) return;
    bound_ = controller.get();
    state_ = controller ? controller->defaultState : std::string();
    previous_.clear();
    stateTime_ = previousTime_ = 0;
    crossFade_ = blendElapsed_ = 0;
}

void Animator::Tick(float dt) {
    EnsureBound();
    if (!controller || dt <= 0) return;
    float step = dt * speed;
    stateTime_ += step;
    previousTime_ += step;
    blendElapsed_ += step;
    if (const AnimatorTransition* t = FindTransition()) Take(*t);
}

const AnimatorTransition* Animator::FindTransition() const {
    for (bool anyState : {true, false}) {
        for (auto& t : controller->transitions) {
            if (t.from.empty() != anyState) continue;
            if (!anyState && t.from != state_) continue;
            if (anyState && t.to == state_ && !t.canTransitionToSelf) continue;
            if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const AnimatorCondition& c) {
        switch (c.mode) {
            case ConditionMode::Greater:
                return GetFloat(c.parameter) > c.threshold;
            case ConditionMode::Less:
                return GetFloat(c.parameter) < c.threshold;
            case ConditionMode::IsTrue:
                return GetBool(c.parameter);
            case ConditionMode::IsFalse:
                return !GetBool(c.parameter);
            case ConditionMode::Trigger:
                return IsTriggerSet(c.parameter);
        }
        return false;
    });
}

void Animator::Take(const AnimatorTransition& t) {
    for (auto& c : t.conditions)
        if (c.mode == ConditionMode::Trigger) ResetTrigger(c.parameter);
    previous_ = state_;
    previousTime_ = stateTime_;
    state_ = t.to;
    stateTime_ = 0;
    crossFade_ = t.crossFade;
    blendElapsed_ = 0;
}

void Animator::Awake() {
    EnsureBound();
}

void Animator::OnEnable() {
    AnimatorSystem::Register(this);
}

void Animator::OnDisable() {
    if (keepStateOnDisable) return;
    floats_.clear();
    bools_.clear();
    triggers_.clear();
    bound_ = nullptr;
}

}  // namespace hearth
