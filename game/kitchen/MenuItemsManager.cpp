/*
 * Shows the menu entries that saved licences have earned. Whenever the board becomes active, each
 * machine number is looked up in the player's saved keys, and the objects in a licensed machine's
 * group are switched on.
 */
#include "game/kitchen/MenuItemsManager.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/ProductCatalog.hpp"

namespace Hearthline {

const std::vector<hearth::SceneObject*>* MenuItemsManager::GroupOf(int e) const {
    switch (e) {
        case 0:
            return &FryerItems;
        case 1:
            return &SoftDrinksItems;
        case 2:
            return &StoveItems;
        case 3:
            return &OvenItems;
        case 4:
            return &iceCreamShakeItems;
        case 5:
            return &GrillerItems;
        default:
            return nullptr;
    }
}

void MenuItemsManager::UpdateMenu() {
    for (int e = 0; e < ProductCatalog::kMachineCount; ++e) {
        if (hearth::PlayerPrefs::GetInt(PrefKeys::EquipmentKey(e), 0) != 1) continue;
        // GroupOf is dereferenced unchecked here, so kMachineCount must not exceed its six cases;
        // a further machine needs a list and a case first.
        for (hearth::SceneObject* item : *GroupOf(e))
            if (item) item->SetActive(true);
    }
}

void MenuItemsManager::OnEnable() {
    UpdateMenu();
}

void MenuItemsManager::RemapReferences(const hearth::CloneMap& map) {
    for (auto* group :
         {&FryerItems, &SoftDrinksItems, &StoveItems, &OvenItems, &iceCreamShakeItems, &GrillerItems})
        map.FixAll(*group);
}

}  // namespace Hearthline
