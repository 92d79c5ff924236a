/*
 * Decides from one equipment preference whether a product card is locked, and hands the card to
 * the store's cart when it is not. IsUnlocked is the shared test: OnEnable draws the lock from it,
 * and AddToCart asks it again at the click, so the refusal does not depend on the lock picture
 * being up to date.
 */
#include "game/economy/ProductDetails.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

namespace {

bool IsMachine(ProductDetails::ProductEquip e) {
    // Guards against numbers outside the enum, such as 6 or -1; IsUnlocked then answers false
    // without reading a preference.
    const int n = static_cast<int>(e);
    return n >= 0 && n <= static_cast<int>(ProductDetails::ProductEquip::ElectricGriller);
}

}  // namespace

bool ProductDetails::IsUnlocked() const {
    return IsMachine(_EquipType) &&
           hearth::PlayerPrefs::GetInt(PrefKeys::EquipmentKey(static_cast<int>(_EquipType)), 0) == 1;
}

void ProductDetails::OnEnable() {
    if (!IsMachine(_EquipType)) return;
    if (LockedImg) LockedImg->SetActive(!IsUnlocked());
}

void ProductDetails::AddToCart() {
    if (!IsUnlocked()) {
        hearth::Log::Info("ProductDetails: {} needs its machine's licence; not added to the cart",
                          ProductName);
        if (SoundsManager::Instance) SoundsManager::Instance->warningSound();
        if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(kNeedsLicence);
        return;
    }
    if (GameManager::InTutorial()) {
        if (TutorialManager* tut = TutorialManager::instance) {
            // The tutorial buys one pack: the add button goes off after this click, and the buy
            // button, switched off by StoreManager::OpenStoreItem, comes back on.
            if (tut->AddProductToCartBtn) tut->AddProductToCartBtn->interactable = false;
            if (tut->ProductAddtoCartHand) tut->ProductAddtoCartHand->SetActive(false);
            if (tut->BuyHand) tut->BuyHand->SetActive(true);
            if (tut->BuyBtn) tut->BuyBtn->interactable = true;
        }
    }
    if (storeManager) storeManager->AddItemToCart(productPrice, this);
}

void ProductDetails::RemapReferences(const hearth::CloneMap& map) {
    storeManager = map.Fix(storeManager);
    LockedImg = map.Fix(LockedImg);
}

}  // namespace Hearthline
