#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth {
class SceneObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

class ChefManager;
class CustomerMovement;
class CustomerSpawner;
class InputPriceManager;
class OrderedProductUI;

// The cash counter. This half switches the player between walking and the
// counter view, takes the head of the checkout queue as the current
// customer, builds its order from the unlocked machines, the stock and the
// selling prices, shows the rows and the total, and deducts the stock once
// the order is paid. The last one created is published.
class OrderManager : public hearth::Behaviour<OrderManager> {
public:
    static inline OrderManager* Instance = nullptr;

    // One row per product type, indexed by product type.
    std::vector<OrderedProductUI*> OrderedMenuProducts;
    // The counter view; live while its object is active.
    hearth::SceneObject* CheckOutCamera = nullptr;
    hearth::SceneObject* PlayerUiCanvas = nullptr;
    hearth::SceneObject* CheckOutUiCanvas = nullptr;
    // The counter's screen prop, shown while the checkout view is closed.
    hearth::SceneObject* FakeBillingScreen = nullptr;
    CustomerMovement* CurrentCustomer = nullptr;
    // The waiting customer receiving a bag or tray.
    CustomerMovement* AwaitngCus = nullptr;
    CustomerSpawner* CustSpawner = nullptr;
    Hearthline::InputPriceManager* InputPriceManager = nullptr;
    hearth::SceneObject* LeaveCheckOutBtn = nullptr;
    hearth::SceneObject* TakeCCBtn = nullptr;
    hearth::Transform* CreditCardPos1 = nullptr;
    hearth::Transform* CreditCardPos2 = nullptr;
    hearth::Transform* ShopingBagPos = nullptr;
    hearth::SceneObject* InputValueLog = nullptr;
    hearth::SceneObject* PaymentSuccessfull = nullptr;
    hearth::SceneObject* PaymentWarning = nullptr;
    hearth::SceneObject* CheckOutBtn = nullptr;
    hearth::SceneObject* GrandTotalTitle = nullptr;
    hearth::ui::Text* GrandTotalTxt = nullptr;
    // Where the player is parked behind the counter.
    hearth::Transform* playerStandPos = nullptr;
    ChefManager* chefManager = nullptr;
    // Hand-overs completed in the tutorial.
    int counter = 0;
    // The player is in the checkout view.
    bool isAtCheckOutCounter = false;
    // Payments received in the tutorial.
    int TotalcusCountForTut = 0;
    // What can be ordered now, shuffled; the order is its first numberOfProducts.
    std::vector<int> availableProducts;
    int numberOfProducts = 0;
    // Product types of the current order, in order.
    std::vector<int> CurrentOrderedProducts;
    // An order has been generated for the current customer and is not yet paid.
    bool OrderUpdated = false;
    // Quantity of each ordered product, parallel to CurrentOrderedProducts.
    std::vector<int> quantityTodeduct;
    // Line total of the row last filled.
    int itemPrice = 0;
    int GrandTotalPrice = 0;
    hearth::SceneObject* newBag = nullptr;
    hearth::SceneObject* Tray = nullptr;

    static constexpr int kProductTypes = 13;
    static constexpr int kEquipmentCount = 6;
    static constexpr float kViewSeconds = 1.0f;
    static constexpr float kTalkSeconds = 0.5f;
    static constexpr float kButtonSeconds = 0.5f;
    // Orders have fewer different products than this.
    static constexpr int kProductBound = 4;
    // Stock below this is always ordered once.
    static constexpr int kPlentifulStock = 5;
    static constexpr int kMaxQuantity = 4;
    static inline const std::string kOutOfStockWarning =
        "Your items are out of stock. Please add stock to fulfill new customers order.";

    // The HUD's start-chat button.
    void StartCusChat();
    void OpenCheckOutPanel();
    // The head of the checkout queue becomes the current customer; its
    // order is generated at once when the player is at the counter.
    void UpdateCusOrder();
    void BtnOn();
    void CloseCheckOutPanel();
    void UpdateGrandTotal(int newPrice);
    // The product types one machine offers, in menu order.
    static std::vector<int> GetProductTypesForEquipment(int equipType);
    // Fisher-Yates, in place.
    static void Shuffle(std::vector<int>& list);
    // Never below 0; saves the store.
    void DeductStockForOrder();

    void Awake() override;
    void OnDestroy() override;

private:
    hearth::Sequence CheckOutPanelCo();
    hearth::Sequence CustomerOrderCo();
    void PublishState();

    int stateProvider_ = 0;
};

}  // namespace Hearthline
