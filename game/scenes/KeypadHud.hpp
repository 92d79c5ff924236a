#pragma once
#include <vector>

namespace hearth {
class Scene;
class SceneObject;
class Transform;
namespace ui {
class Button;
class InputField;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class InputPriceManager;
class OrderManager;

// The card terminal's keypad on the checkout screen: the digit keys, CLR,
// DEL, the raise keys, OK, and the amount on the terminal's screen. Names are
// listed in docs/automation.md.
struct KeypadHud {
    // The keys live on the keypad's object, the amount on InputValueLog.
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

// Builds the terminal under parent; the keys and the amount start hidden.
KeypadHud BuildKeypadHud(hearth::Scene& scene, hearth::Transform* parent);

// Hands the counter the keypad and its amount display, and binds every key:
// the digits, CLR, DEL and the raise keys to the keypad, OK to the counter.
void WireKeypadHud(const KeypadHud& hud, OrderManager& counter);

}  // namespace Hearthline
