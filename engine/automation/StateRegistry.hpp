#pragma once
// Game state published for the automation dump. Components hold a StateSlot
// and set its provider when they wake; each provider writes flat
// "Component.field" members into the object it is given.
#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace hearth::automation {

using StateProvider = std::function<void(nlohmann::ordered_json& state)>;

// Returns an id for RemoveStateProvider; ids are never reused in a run.
int AddStateProvider(StateProvider provider);
void RemoveStateProvider(int id);

// A provider owned by a component: set it when the component wakes, and it
// is removed when the member goes with its component. A copy (a cloned
// component) starts without one.
class StateSlot {
public:
    StateSlot() = default;
    StateSlot(const StateSlot&) {}
    StateSlot& operator=(const StateSlot&) { return *this; }
    ~StateSlot() { Clear(); }

    // Replaces the provider; it writes after every provider added before it.
    void Set(StateProvider provider);
    void Clear();
    bool IsSet() const { return id_ != 0; }

private:
    int id_ = 0;
};

// Every provider's members in the order the providers were added. A provider
// that throws is logged and skipped, so one bad field cannot spoil a dump.
nlohmann::ordered_json CollectState();

}  // namespace hearth::automation
