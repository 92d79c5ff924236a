#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace hearth {
class SceneObject;
}

namespace Hearthline {

class StoreManager;

// A product card on the office PC's stock tab: what one pack of a product
// costs, how many units it brings and how long it takes to come. Shows a
// lock over itself while the machine that makes the product is not owned,
// and puts one pack into the store's cart.
class ProductDetails : public hearth::Behaviour<ProductDetails> {
public:
    // The machine that makes a product; the number is its equipment number.
    enum class ProductEquip {
        Fryer = 0,
        SoftDrink = 1,
        Stove = 2,
        Oven = 3,
        IceCreamVend = 4,
        ElectricGriller = 5
    };

    std::string ProductName;
    hearth::ui::SpriteRef Avatar;
    // Seconds one pack takes to arrive.
    int DeliveryTime = 180;
    // Coins for one pack.
    int productPrice = 30;
    int productType = 0;
    // Units one pack adds to stock.
    int StockToAdd = 10;
    StoreManager* storeManager = nullptr;
    ProductEquip _EquipType = ProductEquip::Fryer;
    hearth::SceneObject* LockedImg = nullptr;

    static inline const std::string kNeedsLicence = "Buy the machine's licence first";

    // The licence of the card's machine is bought.
    bool IsUnlocked() const;
    // One pack into the cart. A product whose machine is not owned is
    // refused: its stock would bring customers nothing can be cooked for.
    void AddToCart();

    // The lock follows the licence each time the card shows.
    void OnEnable() override;
    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
