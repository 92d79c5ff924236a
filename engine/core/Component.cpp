/*
 * Turns the flags of a component, its object and its scene into Awake, OnEnable and OnDisable
 * calls, and hands sequences and delayed calls to the owning scene. Refresh compares the wanted
 * state with live_, so OnEnable and OnDisable fire only on a change. Delayed calls share one list
 * per scene, matched by instance id and key.
 */
#include "engine/core/Component.hpp"

#include <cxxabi.h>

#include <typeinfo>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace hearth {

// Owner and lifecycle flags keep their defaults, so a clone goes through Awake itself.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_), hooks_(other.hooks_) {}

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }
Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Refresh();
}

void Component::Refresh() {
    if (destroyed_ || !owner_) return;
    // A disabled component still wakes with its active object; only OnEnable waits for enabled_.
    if (owner_->activeInHierarchy_ && owner_->scene_->activated_ && !awoken_) {
        awoken_ = true;
        Awake();
        if (destroyed_) return;
    }
    // Read after Awake, which may have moved the object to another scene.
    Scene* s = owner_->scene_;
    bool on = owner_->activeInHierarchy_ && s->activated_ && enabled_ && awoken_;
    if (on && !live_) {
        live_ = true;
        if (!started_) s->QueueStart(this);
        OnEnable();
    } else if (!on && live_) {
        live_ = false;
        OnDisable();
    }
    // Disabling just the component leaves its sequences running.
    if (!owner_->activeInHierarchy_) StopAllSequences();
}

int Component::StartSequence(Sequence seq) {
    // enabled_ is not checked here, and the 0 returned on refusal is an id StopSequence ignores.
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("{}: sequence not started because '{}' is inactive", TypeName(), name());
        return 0;
    }
    return owner_->scene_->sequences().Start(this, std::move(seq));
}

void Component::StopSequence(int id) {
    if (owner_ && id) owner_->scene_->sequences().Stop(id);
}

void Component::StopAllSequences() {
    if (owner_) owner_->scene_->sequences().StopAll(this);
}

bool Component::IsSequenceRunning(int id) const {
    return owner_ && id && owner_->scene_->sequences().IsRunning(id);
}

void Component::InvokeKeyed(std::string key, std::function<void()> fn, float seconds) {
    if (!owner_) return;
    // Nothing is replaced: invoking one method twice leaves two entries. At time 10, a delay of
    // 1.5 is due at 11.5.
    owner_->scene_->delayed_.push_back({GetInstanceID(), std::move(key), Time::time + seconds, std::move(fn)});
}

void Component::CancelInvokeKeyed(const std::string& key) {
    if (!owner_) return;
    // Entries are flagged, not erased, so the list keeps its size; every match is cancelled.
    for (auto& d : owner_->scene_->delayed_)
        if (d.ownerId == GetInstanceID() && d.key == key) d.cancelled = true;
}

bool Component::IsInvokingKeyed(const std::string& key) const {
    if (!owner_) return false;
    for (auto& d : owner_->scene_->delayed_)
        if (d.ownerId == GetInstanceID() && d.key == key && !d.cancelled) return true;
    return false;
}

void Component::CancelInvoke() {
    if (!owner_) return;
    for (auto& d : owner_->scene_->delayed_)
        if (d.ownerId == GetInstanceID()) d.cancelled = true;
}

bool Component::IsInvoking() const {
    if (!owner_) return false;
    for (auto& d : owner_->scene_->delayed_)
        if (d.ownerId == GetInstanceID() && !d.cancelled) return true;
    return false;
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangler allocates with malloc, hence the free below; on failure the raw name is used.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : mangled;
    std::free(readable);
    // For example, hearth::Door becomes Door.
    auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace hearth
