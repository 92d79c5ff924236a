#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth {
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class ItemPriceManager;
class ProductDetails;

// The office PC's store: three tabs (stock packs, machine licences, menu
// prices), a cart of packs with its running total, and the purchase that
// pays the cart at once and turns each pack into a stock delivery. It also
// offers the focus operations with which the tutorial locks and unlocks its
// buttons. Sits on the PC screen, so it wakes with the first visit.
class StoreManager : public hearth::Behaviour<StoreManager> {
public:
    // The three tab pages.
    hearth::SceneObject* StoreCollection = nullptr;
    hearth::SceneObject* EquipmentCollection = nullptr;
    hearth::SceneObject* MenuCollection = nullptr;
    // The tab buttons' faces; each carries its button.
    hearth::ui::Image* StoreBtn = nullptr;
    hearth::ui::Image* EquipmentBtn = nullptr;
    hearth::ui::Image* MenuButton = nullptr;
    hearth::ui::Button* ClearCartBtn = nullptr;
    hearth::ui::Button* CloseBtn = nullptr;
    // Tints of the selected tab button and of the others.
    glm::vec4 SelColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 UnSelColor{0.55f, 0.6f, 0.68f, 1.0f};
    hearth::ui::Text* TotalItemsInCartTxt = nullptr;
    hearth::ui::Text* TotalItemsPriceTxt = nullptr;
    // Every price editor of the menu tab.
    std::vector<ItemPriceManager*> AllItems;

    // The cart: its total in coins, its number of packs and the packs in the
    // order added (the same card once per pack).
    int TotalItemsPrice = 0;
    int TotalItemsInCart = 0;
    std::vector<ProductDetails*> ItemTypes;

    static inline const std::string kEmptyCart = "Add an item to cart";
    static inline const std::string kNotEnoughCoins = "You don't have enough coins to buy";
    static inline const std::string kPurchased = "Successfully Purchased !!!";

    // Tabs.
    void OpenStoreItem();
    void OpenEquipItems();
    void OpenMenuItems();

    // Cart.
    void AddItemToCart(int PriceToAdd, ProductDetails* ItemTypeToAd);
    void ClearCart();
    // Pays the cart and queues one delivery per pack; refused with a warning
    // when the cart is empty or the coins are too few.
    void BuyItemsInCart();

    // The tutorial's focus operations.
    void FocusLisences();
    void FocusOnStock();
    void FocusOnproducts();
    void AllEnable();

    void Awake() override;
    // Every product gets its market price as selling price, unless it has one.
    void Start() override;
    // The PC opens on the stock tab with an empty cart (the tutorial picks its own tab).
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    void ShowTab(hearth::SceneObject* page, hearth::ui::Image* tab);
    void RefreshCartTexts();
    int stateProvider_ = 0;
};

}  // namespace Hearthline
