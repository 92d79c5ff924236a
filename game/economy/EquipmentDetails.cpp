/*
 * Passes a press on a licence card to the equipment manager with the card's price and number, and
 * swaps the buy button for the owned mark.
 */
#include "game/economy/EquipmentDetails.hpp"

#include "engine/core/SceneObject.hpp"
#include "game/economy/EquipmentManager.hpp"

namespace Hearthline {

void EquipmentDetails::BuyEquipment() {
    // The card does not change here; UnlockEquipment calls CheckUnlockState once the coins are
    // paid.
    if (equipmentManager) equipmentManager->UnlockEquipment(equipmentPrice, equipmentType);
}

void EquipmentDetails::CheckUnlockState(bool IsLocked) {
    if (BuyButton) BuyButton->SetActive(IsLocked);
    if (Owned) Owned->SetActive(!IsLocked);
}

void EquipmentDetails::RemapReferences(const hearth::CloneMap& map) {
    BuyButton = map.Fix(BuyButton);
    Owned = map.Fix(Owned);
    equipmentManager = map.Fix(equipmentManager);
}

}  // namespace Hearthline
