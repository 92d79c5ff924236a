/*
 * Pairs chairs with tray places at Start and then lends them out one customer at a time. A claim
 * marks the first free entry as taken and returns both places; the chair stays taken until
 * ReleaseSittingPosition gets the same chair pointer back.
 */
#include "game/customers/SittingManager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::Transform;

void SittingManager::Awake() {
    Publish();
    state_.Set([this](nlohmann::ordered_json& state) {
        state["SittingManager.availableChairs"] = GetAvailableChairCount();
    });
}

void SittingManager::OnDestroy() {
    Unpublish();
}

void SittingManager::Start() {
    // With unequal lists no chair is registered at all, so a claim then returns two nullptrs.
    if (SittingPositions.size() != TrayPositions.size()) {
        Log::Error("SittingPositions and TrayPositions lists must have the same count!");
        return;
    }
    for (size_t i = 0; i < SittingPositions.size(); ++i) {
        Transform* chair = SittingPositions[i];
        Transform* tray = TrayPositions[i];
        if (!chair || !tray) {
            Log::Warning("A position in SittingPositions or TrayPositions is null at index {0}!", i);
            continue;
        }
        // A chair listed twice keeps one entry: the later tray place wins and the chair counts as
        // free.
        if (Entry* known = Find(chair))
            known->state = {true, tray};
        else
            sittingAvailability.push_back({chair, {true, tray}});
    }
}

// The pointer goes into the vector, so it must not be kept across a push_back, which may move the
// entries.
SittingManager::Entry* SittingManager::Find(const Transform* chair) {
    auto it = std::find_if(sittingAvailability.begin(), sittingAvailability.end(),
                           [chair](const Entry& e) { return e.chair == chair; });
    return it == sittingAvailability.end() ? nullptr : &*it;
}

std::pair<Transform*, Transform*> SittingManager::GetAvailableSittingPosition() {
    // Finding and claiming happen in one call, so two customers cannot get the same entry. If the
    // first chair is taken the second is returned; once the first is released, it is again the
    // next one given.
    for (Entry& e : sittingAvailability) {
        if (!e.state.available) continue;
        e.state.available = false;
        return {e.chair, e.state.trayPosition};
    }
    Log::Debug("No available sitting positions!");
    return {nullptr, nullptr};
}

void SittingManager::ReleaseSittingPosition(Transform* sittingPosition) {
    Entry* e = sittingPosition ? Find(sittingPosition) : nullptr;
    if (!e) {
        Log::Warning("Attempted to release a position not managed by SittingManager.");
        return;
    }
    e->state.available = true;
}

// Reserves nothing, so a caller still has to check the result of its own claim.
bool SittingManager::AreThereAvailableChairs() const {
    return GetAvailableChairCount() > 0;
}

int SittingManager::GetAvailableChairCount() const {
    return static_cast<int>(std::count_if(sittingAvailability.begin(), sittingAvailability.end(),
                                          [](const Entry& e) { return e.state.available; }));
}

void SittingManager::RemapReferences(const hearth::CloneMap& map) {
    map.FixAll(SittingPositions);
    map.FixAll(TrayPositions);
}

}  // namespace Hearthline
