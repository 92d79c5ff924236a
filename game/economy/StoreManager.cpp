/*
 * Runs the store screen: switches between its pages, collects product cards in a cart, and turns
 * the cart into deliveries and a debit. ProductDetails feeds AddItemToCart; the total, the count
 * and the card list change together, and BuyItemsInCart reads all three before ClearCart empties
 * them. In the tutorial the same methods also lead the player along: OpenStoreItem points at
 * adding a pack, a purchase calls FocusOnStock to open the way to the menu tab, and OpenMenuItems
 * points at the price slider, where ItemPriceManager takes over.
 */
#include "game/economy/StoreManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/days/QuestManager.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "game/economy/ItemPriceManager.hpp"
#include "game/economy/ProductDetails.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::SceneObject;
namespace ui = hearth::ui;

namespace {

// The button on a tab's face.
void SetTabInteractable(ui::Image* tab, bool on) {
    if (!tab) return;
    if (auto* button = tab->sceneObject()->GetComponent<ui::Button>()) button->interactable = on;
}

void SetInteractable(ui::Button* button, bool on) {
    if (button) button->interactable = on;
}

void Warn(const std::string& text) {
    if (SoundsManager::Instance) SoundsManager::Instance->warningSound();
    if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(text);
}

void KeyClick() {
    if (SoundsManager::Instance) SoundsManager::Instance->PlayKeyBoardBtnClick();
}

}  // namespace

void StoreManager::Awake() {
    // The callback captures this object and reads the cart whenever the state is collected, so
    // OnDestroy has to remove it before the object is gone.
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        auto cart = nlohmann::ordered_json::array();
        for (const ProductDetails* card : ItemTypes)
            if (card) cart.push_back(card->productType);
        state["StoreManager.ItemTypes"] = std::move(cart);
        state["StoreManager.TotalItemsInCart"] = TotalItemsInCart;
        state["StoreManager.TotalItemsPrice"] = TotalItemsPrice;
    });
}

void StoreManager::OnDestroy() {
    hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
}

void StoreManager::Start() {
    // Goes through the editors directly, so the prices are stored even if the menu tab is never
    // opened.
    for (ItemPriceManager* editor : AllItems)
        if (editor) editor->SetDefaultItemPrices();
}

void StoreManager::OnEnable() {
    TotalItemsPrice = 0;
    if (!GameManager::InTutorial()) OpenStoreItem();
    // Also writes the zeros to the labels, which could otherwise still show the cart of the last
    // visit.
    ClearCart();
}

// ---- Tabs ----

void StoreManager::ShowTab(SceneObject* page, ui::Image* tab) {
    // Pages and tabs are matched by pointer, so one call shows the wanted page and hides the other
    // two, and the tab tints follow in the same way.
    for (SceneObject* p : {StoreCollection, EquipmentCollection, MenuCollection})
        if (p) p->SetActive(p == page);
    for (ui::Image* t : {StoreBtn, EquipmentBtn, MenuButton})
        if (t) t->color = t == tab ? SelColor : UnSelColor;
}

void StoreManager::OpenStoreItem() {
    if (GameManager::InTutorial()) {
        if (TutorialManager* tut = TutorialManager::instance) {
            // Buying stays off until ProductDetails::AddToCart has put a pack in the cart and
            // switches the button on again.
            if (tut->BuyBtn) tut->BuyBtn->interactable = false;
            if (tut->StoreHand) tut->StoreHand->SetActive(false);
        }
        SetTabInteractable(StoreBtn, false);
        SetInteractable(ClearCartBtn, false);
        SetInteractable(CloseBtn, false);
    }
    ShowTab(StoreCollection, StoreBtn);
    if (GameManager::InTutorial() && TutorialManager::instance &&
        TutorialManager::instance->ProductAddtoCartHand)
        TutorialManager::instance->ProductAddtoCartHand->SetActive(true);
}

void StoreManager::OpenEquipItems() {
    ShowTab(EquipmentCollection, EquipmentBtn);
}

void StoreManager::OpenMenuItems() {
    ShowTab(MenuCollection, MenuButton);
    if (GameManager::InTutorial()) {
        SetTabInteractable(MenuButton, false);
        if (TutorialManager* tut = TutorialManager::instance) {
            if (tut->StockHandBtn) tut->StockHandBtn->SetActive(false);
            if (tut->SliderHand) tut->SliderHand->SetActive(true);
        }
    }
}

// ---- Cart ----

void StoreManager::AddItemToCart(int PriceToAdd, ProductDetails* ItemTypeToAd) {
    KeyClick();
    // Two packs at 30 coins give a total of 60, a count of 2 and the same card twice in the list.
    TotalItemsPrice += PriceToAdd;
    TotalItemsInCart += 1;
    ItemTypes.push_back(ItemTypeToAd);
    RefreshCartTexts();
}

void StoreManager::ClearCart() {
    ItemTypes.clear();
    TotalItemsPrice = 0;
    TotalItemsInCart = 0;
    RefreshCartTexts();
}

void StoreManager::RefreshCartTexts() {
    if (TotalItemsPriceTxt) TotalItemsPriceTxt->text = "$" + std::to_string(TotalItemsPrice);
    if (TotalItemsInCartTxt) TotalItemsInCartTxt->text = std::to_string(TotalItemsInCart);
}

void StoreManager::BuyItemsInCart() {
    KeyClick();
    CurrencyManager* coins = CurrencyManager::instance;
    const int balance = coins ? coins->GetCoins() : 0;
    // Tested before the balance, because an empty cart totals 0 and would pass the coin check.
    if (ItemTypes.empty()) {
        Warn(kEmptyCart);
        return;
    }
    // A balance equal to the total is enough: 60 coins buy a cart of 60, 59 do not. The null test
    // is needed on its own, since without a coin store the balance counts as 0 and a cart with a
    // total of 0 would otherwise reach SubtractCoins through a null pointer.
    if (balance < TotalItemsPrice || !coins) {
        Warn(kNotEnoughCoins);
        return;
    }
    // The queue and the debit are written in this frame and saved together:
    // the delivery manager keeps its queue's copy in the preference store.
    if (DeliveryManager::Instance) DeliveryManager::Instance->AddDeliveries(ItemTypes);
    // Quest progress counts packs, not purchases: three packs in the cart make three calls.
    for (ProductDetails* card : ItemTypes) {
        if (!card) continue;
        if (!GameManager::InTutorial() && QuestManager::Instance)
            QuestManager::Instance->CheckQuestLimit(Quest::questType::PurchaseNewProducts);
    }
    // The report and the debit use the cart's totals, so both come before ClearCart sets them to
    // zero.
    if (DayReportManager* report = DayReportManager::Instance) {
        report->TotalPurchasedItems += TotalItemsInCart;
        report->TotalExpencse += TotalItemsPrice;
    }
    coins->SubtractCoins(TotalItemsPrice);
    if (SoundsManager::Instance) SoundsManager::Instance->CashSound();
    ClearCart();
    if (GameManager::InTutorial()) {
        FocusOnStock();
        if (TutorialManager* tut = TutorialManager::instance) {
            if (tut->BuyBtn) tut->BuyBtn->interactable = false;
            if (tut->BuyHand) tut->BuyHand->SetActive(false);
        }
    }
    // Uses the warning banner directly instead of Warn, whose warning sound would follow the cash
    // sound.
    if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(kPurchased);
}

// ---- Tutorial focus ----

void StoreManager::FocusLisences() {
    SetInteractable(CloseBtn, false);
    SetTabInteractable(EquipmentBtn, false);
    SetTabInteractable(StoreBtn, false);
    SetTabInteractable(MenuButton, false);
}

// Leaves the menu tab as the only one of the three that can be pressed.
void StoreManager::FocusOnStock() {
    SetTabInteractable(EquipmentBtn, false);
    SetTabInteractable(StoreBtn, false);
    SetTabInteractable(MenuButton, true);
    if (TutorialManager::instance && TutorialManager::instance->StockHandBtn)
        TutorialManager::instance->StockHandBtn->SetActive(true);
}

void StoreManager::FocusOnproducts() {
    if (TutorialManager::instance && TutorialManager::instance->BuyHand)
        TutorialManager::instance->BuyHand->SetActive(false);
    SetTabInteractable(EquipmentBtn, false);
}

// Leaves CloseBtn as it is, so closing stays locked if FocusLisences or OpenStoreItem locked it.
void StoreManager::AllEnable() {
    SetInteractable(ClearCartBtn, true);
    SetTabInteractable(EquipmentBtn, true);
    SetTabInteractable(StoreBtn, true);
    SetTabInteractable(MenuButton, true);
}

void StoreManager::RemapReferences(const hearth::CloneMap& map) {
    StoreCollection = map.Fix(StoreCollection);
    EquipmentCollection = map.Fix(EquipmentCollection);
    MenuCollection = map.Fix(MenuCollection);
    StoreBtn = map.Fix(StoreBtn);
    EquipmentBtn = map.Fix(EquipmentBtn);
    MenuButton = map.Fix(MenuButton);
    ClearCartBtn = map.Fix(ClearCartBtn);
    CloseBtn = map.Fix(CloseBtn);
    TotalItemsInCartTxt = map.Fix(TotalItemsInCartTxt);
    TotalItemsPriceTxt = map.Fix(TotalItemsPriceTxt);
    // Taken by reference, so the remapped pointer replaces the one in the list.
    for (ItemPriceManager*& editor : AllItems) editor = map.Fix(editor);
    for (ProductDetails*& card : ItemTypes) card = map.Fix(card);
}

}  // namespace Hearthline
