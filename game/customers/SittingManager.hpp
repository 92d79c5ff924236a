#pragma once
#include <utility>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"

namespace hearth {
class Transform;
}

namespace Hearthline {

// The shop's chairs, each paired with the place on the table where its
// customer's tray goes. Chairs are handed out in authored order. The last
// manager created is the published one.
class SittingManager : public hearth::Behaviour<SittingManager>, public hearth::Published<SittingManager> {
public:
    struct Availability {
        bool available = true;
        hearth::Transform* trayPosition = nullptr;
    };
    struct Entry {
        hearth::Transform* chair = nullptr;
        Availability state;
    };

    std::vector<hearth::Transform*> SittingPositions;
    // Entry i belongs to chair i.
    std::vector<hearth::Transform*> TrayPositions;
    // Registered chairs in first-insertion order; entries are overwritten, never removed.
    std::vector<Entry> sittingAvailability;

    // Claims the first available chair: (chair, tray place), or two nullptrs.
    std::pair<hearth::Transform*, hearth::Transform*> GetAvailableSittingPosition();
    void ReleaseSittingPosition(hearth::Transform* sittingPosition);
    bool AreThereAvailableChairs() const;
    int GetAvailableChairCount() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    Entry* Find(const hearth::Transform* chair);
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
