/*
 * Sells kitchen machine licences and keeps the cards and the kitchen in step with what is owned.
 * Enabling the tab reads each ownership key and sets the cards from it. A purchase goes through
 * UnlockEquipment, which checks the balance, takes the coins, stores the key and then updates the
 * card, the quest, the machine and the menu board.
 */
#include "game/economy/EquipmentManager.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "game/days/QuestManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/economy/EquipmentDetails.hpp"
#include "game/kitchen/MenuItemsManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::PlayerPrefs;

namespace {

// Gives null without a game manager or past the end of its list, and callers then skip the
// machine.
hearth::SceneObject* KitchenMachine(size_t i) {
    GameManager* game = GameManager::Instance;
    return game && i < game->KitchenEquips.size() ? game->KitchenEquips[i] : nullptr;
}

}  // namespace

void EquipmentManager::OnEnable() {
    InitializeEquipments();
}

void EquipmentManager::InitializeEquipments() {
    for (size_t i = 0; i < Equipments.size(); ++i) {
        // Only a stored 1 counts as owned; a missing key reads as 0.
        const bool owned = PlayerPrefs::GetInt(PrefKeys::EquipmentKey(int(i)), 0) == 1;
        if (Equipments[i]) Equipments[i]->CheckUnlockState(!owned);
        // Owned machines are not switched on here, only left as they are.
        if (!owned)
            if (hearth::SceneObject* machine = KitchenMachine(i)) machine->SetActive(false);
    }
}

void EquipmentManager::UnlockEquipment(int Equipprice, int EquipType) {
    CurrencyManager* coins = CurrencyManager::instance;
    const int balance = PlayerPrefs::GetInt(coins ? coins->_coinsPref : PrefKeys::Coins,
                                            coins ? coins->_CoinDefaultValue : 0);
    // A balance equal to the price is enough: 30 coins buy a licence at 30, while 29 bring the
    // warning. Nothing has been changed yet when this returns.
    if (!coins || balance < Equipprice) {
        if (SoundsManager::Instance) SoundsManager::Instance->warningSound();
        if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(kNotEnoughCoins);
        return;
    }
    if (SoundsManager::Instance) SoundsManager::Instance->CashSound();
    coins->SubtractCurrency(coins->_coinsPref, Equipprice);
    PlayerPrefs::SetInt(PrefKeys::EquipmentKey(EquipType), 1);
    // The sign is tested before the cast, because -1 as a size_t would be a huge index.
    if (EquipType >= 0 && size_t(EquipType) < Equipments.size() && Equipments[size_t(EquipType)])
        Equipments[size_t(EquipType)]->CheckUnlockState(false);
    // Purchases made during the tutorial do not count towards a quest.
    if (!GameManager::InTutorial() && QuestManager::Instance)
        QuestManager::Instance->CheckQuestLimit(Quest::questType::NewEquipment);
    if (EquipType >= 0)
        if (hearth::SceneObject* machine = KitchenMachine(size_t(EquipType))) machine->SetActive(true);
    // The board is on the wall all the time, so it would not notice until the next visit.
    if (menuItems) menuItems->UpdateMenu();
}

void EquipmentManager::ToggleAllBtns(bool Active) {
    for (hearth::ui::Button* button : AllBuyBtns)
        if (button) button->interactable = Active;
}

void EquipmentManager::RemapReferences(const hearth::CloneMap& map) {
    for (EquipmentDetails*& card : Equipments) card = map.Fix(card);
    for (hearth::ui::Button*& button : AllBuyBtns) button = map.Fix(button);
    menuItems = map.Fix(menuItems);
}

}  // namespace Hearthline
