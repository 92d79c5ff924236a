/*
 * Keeps callbacks in the order they were added and runs them in turn over one shared JSON object,
 * so a later one can overwrite a key an earlier one wrote.
 */
#include "engine/automation/StateRegistry.hpp"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.hpp"

namespace hearth::automation {
namespace {

struct Entry {
    int id;
    StateProvider fn;
};

std::vector<Entry>& Providers() {
    static std::vector<Entry> providers;
    return providers;
}
// Starts at 1 because StateSlot takes 0 to mean it holds no provider.
int g_nextId = 1;

}  // namespace

int AddStateProvider(StateProvider provider) {
    Providers().push_back({g_nextId, std::move(provider)});
    return g_nextId++;
}

void RemoveStateProvider(int id) {
    std::erase_if(Providers(), [id](const Entry& e) { return e.id == id; });
}

void StateSlot::Set(StateProvider provider) {
    Clear();
    id_ = AddStateProvider(std::move(provider));
}

void StateSlot::Clear() {
    if (id_) RemoveStateProvider(id_);
    id_ = 0;
}

nlohmann::ordered_json CollectState() {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    // A provider may remove itself (or another) while we walk, so walk a copy.
    auto providers = Providers();
    // A provider added during the walk first writes on the next call.
    for (auto& p : providers) {
        try {
            p.fn(state);
        } catch (const std::exception& e) {
            // Members written before the throw stay in state.
            Log::Error("State provider {} failed: {}", p.id, e.what());
        }
    }
    return state;
}

}  // namespace hearth::automation
