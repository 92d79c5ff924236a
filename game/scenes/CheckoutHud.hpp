#pragma once
#include <vector>

#include "game/scenes/KeypadHud.hpp"

namespace hearth {
class Scene;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class OrderManager;
class OrderedProductUI;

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
    // Each pops in, stays a moment and hides itself.
    hearth::SceneObject* PaymentSuccessfull = nullptr;
    hearth::SceneObject* PaymentWarning = nullptr;
    KeypadHud keypad;
};

// Builds the checkout canvas (inactive), the keypad on it.
CheckoutHud BuildCheckoutHud(hearth::Scene& scene);

// Hands the counter its screen and binds every button that drives it: the
// walking HUD's chat button (startChat) opens the view; CHECK OUT, LEAVE and
// TAKE CARD; and the keypad (WireKeypadHud).
void WireCheckoutHud(const CheckoutHud& hud, hearth::ui::Button* startChat, OrderManager& counter);

}  // namespace Hearthline
