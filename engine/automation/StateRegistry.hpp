#pragma once
// Game state published for the automation dump. Components add a provider
// when they wake and remove it in OnDestroy; each provider writes flat
// "Component.field" members into the object it is given.
#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace hearth::automation {

using StateProvider = std::function<void(nlohmann::ordered_json& state)>;

// Returns an id for RemoveStateProvider; ids are never reused in a run.
int AddStateProvider(StateProvider provider);
void RemoveStateProvider(int id);

// Every provider's members in the order the providers were added. A provider
// that throws is logged and skipped, so one bad field cannot spoil a dump.
nlohmann::ordered_json CollectState();

}  // namespace hearth::automation
