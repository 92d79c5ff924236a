#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth::ui {
class Button;
}

namespace Hearthline {

class EquipmentDetails;
class MenuItemsManager;

// The office PC's equipment tab: buys the licences of the six kitchen
// machines. Ownership is the "Equipment" + number key (1 = owned); buying one
// shows the machine in the kitchen and its entries on the menu board.
class EquipmentManager : public hearth::Behaviour<EquipmentManager> {
public:
    // The licence cards by equipment number: entry i is machine i.
    std::vector<EquipmentDetails*> Equipments;
    // The buy buttons the tutorial locks while it points at one licence.
    std::vector<hearth::ui::Button*> AllBuyBtns;
    // The kitchen's menu board, refreshed when a licence is bought.
    MenuItemsManager* menuItems = nullptr;

    static inline const std::string kNotEnoughCoins = "You don't have enough coins to buy";

    // Buys machine EquipType's licence for Equipprice coins, or warns that
    // the coins are too few.
    void UnlockEquipment(int Equipprice, int EquipType);
    void ToggleAllBtns(bool Active);
    // Each card shows owned or its buy button; machines not owned leave the kitchen.
    void InitializeEquipments();

    void OnEnable() override;
    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
