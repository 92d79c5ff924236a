#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class SceneObject;
}

namespace Hearthline {

class EquipmentManager;

// A licence card on the office PC's equipment tab: one kitchen machine, its
// price, and either its buy button or its owned mark.
class EquipmentDetails : public hearth::Behaviour<EquipmentDetails> {
public:
    // Coins for the licence.
    int equipmentPrice = 30;
    // The machine's equipment number.
    int equipmentType = 0;
    hearth::SceneObject* BuyButton = nullptr;
    hearth::SceneObject* Owned = nullptr;
    EquipmentManager* equipmentManager = nullptr;

    void BuyEquipment();
    // Locked: the buy button shows; else the owned mark.
    void CheckUnlockState(bool IsLocked);

    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
