#pragma once
#include <vector>

namespace hearth {
class Scene;
class SceneObject;
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class Alpha_ObjectPooler;
class CustomerSpawner;
class GameManager;
class InputPriceManager;
class OrderManager;
class OrderedProductUI;
class SittingManager;
struct ShopHud;
struct ShopWorld;

// The checkout screen shown over the counter view: the order with one row
// per product type (OrderedProduct0 … OrderedProduct12), the grand total,
// the check-out and leave buttons, the card button, the payment messages and
// the card terminal's keypad. Names are listed in docs/automation.md.
struct CheckoutHud {
    hearth::SceneObject* CheckOutUiCanvas = nullptr;
    std::vector<OrderedProductUI*> OrderedMenuProducts;
    hearth::SceneObject* GrandTotalTitle = nullptr;
    hearth::ui::Text* GrandTotalTxt = nullptr;
    hearth::ui::Button* CheckOutBtn = nullptr;
    hearth::ui::Button* LeaveCheckOutBtn = nullptr;
    hearth::ui::Button* TakeCCBtn = nullptr;
    hearth::SceneObject* PaymentSuccessfull = nullptr;
    hearth::SceneObject* PaymentWarning = nullptr;
    // The terminal: its keys live on the keypad's object, the amount on InputValueLog.
    InputPriceManager* keypad = nullptr;
    hearth::SceneObject* InputValueLog = nullptr;
    hearth::ui::InputField* priceField = nullptr;
    std::vector<hearth::ui::Button*> digitKeys;  // Key0 … Key9, by digit
    hearth::ui::Button* KeyDelete = nullptr;
    hearth::ui::Button* KeyClear = nullptr;
    std::vector<hearth::ui::Button*> percentKeys;  // KeyPercent10, 20, 50
    hearth::ui::Button* KeypadOkBtn = nullptr;
};

// The percentages of the terminal's raise keys.
inline constexpr int kKeypadPercents[] = {10, 20, 50};

// Builds the checkout canvas (inactive) with its keys bound to the keypad.
CheckoutHud BuildCheckoutHud(hearth::Scene& scene);

// What the customer side of the shop is made of, once wired.
struct CustomerSystems {
    Alpha_ObjectPooler* pooler = nullptr;
    SittingManager* seating = nullptr;
    CustomerSpawner* spawner = nullptr;
    OrderManager* orders = nullptr;
    CheckoutHud checkout;
};

// Creates the pools of customers, bags and trays, the chairs, the spawner
// and the checkout in the shop scene, gives every customer template its
// agent, and wires them to the world, the HUD's chat button and the game
// manager.
CustomerSystems WireCustomers(hearth::Scene& scene, const ShopWorld& world, const ShopHud& hud,
                              GameManager* game);

}  // namespace Hearthline
