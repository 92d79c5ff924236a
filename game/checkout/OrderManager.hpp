#pragma once
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"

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

// The cash counter, in three phases, one source file each:
// - the view and order taking (OrderManager.cpp, OrderManagerOrder.cpp): switches
//   the player between walking and the counter view, takes the head of the
//   checkout queue as the current customer, builds its order from the
//   unlocked machines, the stock and the selling prices, and shows the rows
//   and the total;
// - payment (OrderManagerPayment.cpp): the card, the keypad check, the coins, the stock
//   deduction, and the paid order sent to the kitchen;
// - hand-over (OrderManagerHandOver.cpp): the bag or tray the kitchen sends, given to
//   the first waiting customer.
// The last one created is published.
class OrderManager : public hearth::Behaviour<OrderManager>, public hearth::Published<OrderManager> {
public:
    // --- Set by the builder -------------------------------------------------

    // One row per product type, indexed by product type.
    std::vector<OrderedProductUI*> OrderedMenuProducts;
    // The counter view; live while its object is active.
    hearth::SceneObject* CheckOutCamera = nullptr;
    hearth::SceneObject* PlayerUiCanvas = nullptr;
    hearth::SceneObject* CheckOutUiCanvas = nullptr;
    // The counter's screen prop, shown while the checkout view is closed.
    hearth::SceneObject* FakeBillingScreen = nullptr;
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

    // --- Run-time state -----------------------------------------------------

    CustomerMovement* CurrentCustomer = nullptr;
    // The waiting customer receiving a bag or tray.
    CustomerMovement* AwaitngCus = nullptr;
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
    // The order is stated in full and waits for CHECK OUT.
    bool orderReady = false;
    // From CHECK OUT until the payment sequence offers LEAVE again: neither
    // button shows meanwhile, and nothing leaves the view.
    bool takingPayment = false;
    // Quantity of each ordered product, parallel to CurrentOrderedProducts.
    std::vector<int> quantityTodeduct;
    // Line total of the row last filled.
    int itemPrice = 0;
    int GrandTotalPrice = 0;
    // What the chef last set on the counter.
    hearth::SceneObject* newBag = nullptr;
    hearth::SceneObject* Tray = nullptr;

    // --- The view and order taking -------------------------------------------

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
    // Shows what the player may do now (ShowCounterButtons).
    void BtnOn();
    // LEAVE whenever the player may walk away (always but during the card
    // exchange), CHECK OUT once the order is ready. Leaving keeps the customer
    // and the stated order; coming back offers them again.
    void ShowCounterButtons();
    // Standing at the counter still, the player is offered SERVE again.
    void CloseCheckOutPanel();
    void UpdateGrandTotal(int newPrice);
    // Fisher-Yates, in place.
    static void Shuffle(std::vector<int>& list);
    // Never below 0; saves the store.
    void DeductStockForOrder();

    // --- Payment ------------------------------------------------------------

    static constexpr double kCardGestureSeconds = 1.0;
    static constexpr double kCardTakeTween = 0.2;
    static constexpr double kCardTakePause = 0.2;  // real time
    static constexpr double kKeypadDelay = 1.0;
    static constexpr double kCardReturnTween = 0.5;
    static constexpr double kCardHideDelay = 0.5;  // real time
    static constexpr double kServeDelay = 1.0;

    // The customer holds out its card. Does nothing (LEAVE stays) without a
    // customer whose order is ready.
    void ProceedToCheckOut();
    // Takes the card, then shows the keypad.
    void TakeCC();
    // Moves the card to the counter or back to the customer, on real time;
    // returns at once.
    void GiveCC(bool takingback);
    // Only the exact grand total is accepted.
    void OnOkBtn();

    // --- Hand-over ----------------------------------------------------------

    static constexpr double kHoldDelay = 0.6;
    static constexpr double kCarryTween = 0.5;
    static constexpr double kBagInHand = 1.0;
    static constexpr double kEndDayCheckDelay = 2.0;
    static constexpr int kTutorialServings = 6;

    // A tray for dine-in while a chair is free, else a bag; sends the chef.
    void SpawnTakeAwayBag(bool _dineIn);
    // Hands what the chef set on the counter to the first waiting customer;
    // with nobody waiting it goes back to its pool.
    void GrabShopingBag(hearth::SceneObject* currentBag, bool isDine);

    void Awake() override;
    void OnDestroy() override;

private:
    static void Show(hearth::SceneObject* o, bool on);

    hearth::Sequence CheckOutPanelCo();
    hearth::Sequence CustomerOrderCo();
    hearth::Sequence CardOfferCo();
    hearth::Sequence TakeCCCo();
    hearth::Sequence PaymentCo();
    hearth::Sequence TrayHandOverCo(CustomerMovement* customer, hearth::Transform* TrayTransform);
    hearth::Sequence BagHandOverCo(CustomerMovement* customer, hearth::Transform* HandTransform);
    void FinishHandOver();
    void PublishState();
    void PublishPaymentState();

    // Calls into parts of the shop still to come; each is empty until its
    // part arrives (see the end of OrderManager.cpp).
    void RecordDaySale(int amount);
    void CountCheckOutQuest();
    void CountSaleQuest(int units);
    void ReportTutorialPayment();
    void StartTutorialNight();

    hearth::automation::StateSlot state_;
    hearth::automation::StateSlot paymentState_;
};

}  // namespace Hearthline
