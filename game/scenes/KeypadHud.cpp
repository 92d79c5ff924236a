/*
 * Builds a payment terminal with a price display and keys, and connects both to the checkout.
 * BuildKeypadHud makes the body with its InputPriceManager first, then the keys, then the display,
 * whose field is handed to that manager. The display hangs from the terminal beside the body, not
 * inside it, so the two are switched separately; both start off. WireKeypadHud then sends digit,
 * raise, clear and delete presses to the price manager and OK to the counter.
 */
#include "game/scenes/KeypadHud.hpp"

#include <iterator>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FitInCanvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/InputPriceManager.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Rgb;
using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

constexpr glm::vec4 kSlate = Rgb(0x2f3440);
constexpr glm::vec4 kBezel = Rgb(0x1c1f26);
constexpr glm::vec4 kLcd = Rgb(0xa8d8a0);
constexpr glm::vec4 kLcdInk = Rgb(0x1f3a24);
constexpr glm::vec4 kKeyFace = Rgb(0xe9edf2);

constexpr glm::vec2 kKey{128.0f, 92.0f};
// The row step of 108 leaves 16 between keys 92 high. Columns are 128 + 20 = 148 apart, so they
// centre on -148, 0 and 148.
constexpr float kGap = 20.0f, kRowStep = 108.0f, kGridTop = -278.0f;
constexpr float kGridLeft = -(kKey.x + kGap);

// Counts from the top left key: digit 5 is column 1, row 1, and lands at (0, -386).
glm::vec2 KeyAt(int col, int row) {
    return {kGridLeft + float(col) * (kKey.x + kGap), kGridTop - float(row) * kRowStep};
}

// The 3x3 digits, then CLR 0 DEL, then the raise keys and OK under them.
void BuildKeys(Scene& scene, KeypadHud& hud, Transform* b) {
    // Sized first so that a digit is its own index; WireKeypadHud relies on this to pass the index
    // as the value.
    hud.digitKeys.assign(10, nullptr);
    for (int digit = 1; digit <= 9; ++digit)
        hud.digitKeys[size_t(digit)] = CaptionedButton(scene, "Key" + std::to_string(digit), b, kTopCentre,
                                                       KeyAt((digit - 1) % 3, (digit - 1) / 3), kKey,
                                                       kKeyFace, std::to_string(digit), 50.0f, Ink);
    hud.KeyClear = CaptionedButton(scene, "KeyClear", b, kTopCentre, KeyAt(0, 3), kKey, Red, "CLR", 34.0f);
    // Zero is placed by hand, since the formula above would give it column -1.
    hud.digitKeys[0] =
        CaptionedButton(scene, "Key0", b, kTopCentre, KeyAt(1, 3), kKey, kKeyFace, "0", 50.0f, Ink);
    hud.KeyDelete =
        CaptionedButton(scene, "KeyDelete", b, kTopCentre, KeyAt(2, 3), kKey, Gold, "DEL", 34.0f, Ink);

    // Just under the fourth row: -278 - 432 + 4 = -706. With a height of 74 the row ends 780 down,
    // and OK starts 920 - 128 = 792 down, so 12 units remain between them.
    const float percentTop = kGridTop - 4 * kRowStep + 4.0f;
    for (size_t i = 0; i < std::size(kKeypadPercents); ++i) {
        const int percent = kKeypadPercents[i];
        glm::vec2 at{kGridLeft + float(i) * (kKey.x + kGap), percentTop};
        hud.percentKeys.push_back(CaptionedButton(scene, "KeyPercent" + std::to_string(percent), b,
                                                  kTopCentre, at, {kKey.x, 74.0f}, Blue,
                                                  "+" + std::to_string(percent) + "%", 32.0f));
    }
    hud.KeypadOkBtn = CaptionedButton(scene, "KeypadOkBtn", b, kBottomCentre, {0.0f, 28.0f},
                                      {3 * kKey.x + 2 * kGap, 100.0f}, Green, "OK", 52.0f);
}

// The amount sits on the terminal's screen, shown together with the keys.
void BuildAmount(Scene& scene, KeypadHud& hud, Transform* terminal) {
    SceneObject* lcd =
        Widget(scene, "InputValueLog", terminal, kTopCentre, {0.0f, -80.0f}, {424.0f, 164.0f})->sceneObject();
    Paint(lcd, kLcd, ui::Sprite::RoundedRect(18.0f), false);
    Transform* l = lcd->transform();
    TextAt(scene, "AmountCaption", l, kTopLeft, {20.0f, -10.0f}, {300.0f, 40.0f}, "AMOUNT", 26.0f,
           kLcdInk * glm::vec4(1, 1, 1, 0.7f));
    TextAt(scene, "AmountCurrency", l, kBottomLeft, {22.0f, 14.0f}, {60.0f, 96.0f}, "$", 64.0f, kLcdInk);
    hud.priceField = lcd->AddComponent<ui::InputField>();
    // The player can't edit the field directly; it is given to the price manager, which the keys
    // call.
    hud.priceField->interactable = false;
    hud.priceField->textComponent = TextAt(scene, "AmountText", l, {1.0f, 0.0f}, {-22.0f, 14.0f},
                                           {312.0f, 96.0f}, "", 76.0f, kLcdInk, ui::HorizontalAlign::Right);
    // Uses the same rect and alignment as the amount text, so the faint 0 stands where the amount
    // will.
    hud.priceField->placeholder =
        TextAt(scene, "AmountPlaceholder", l, {1.0f, 0.0f}, {-22.0f, 14.0f}, {312.0f, 96.0f}, "0", 76.0f,
               kLcdInk * glm::vec4(1, 1, 1, 0.3f), ui::HorizontalAlign::Right);
    hud.keypad->_PriceInputField = hud.priceField;
    hud.InputValueLog = lcd;
    lcd->SetActive(false);
}

// The lambda copies its values because these parameters are gone by the time of a click; the
// keypad has to outlive the key. A null key is skipped.
void BindKey(ui::Button* key, InputPriceManager* keypad, void (InputPriceManager::*action)(int), int value) {
    if (key) key->onClick.AddPersistentListener([keypad, action, value] { (keypad->*action)(value); });
}

}  // namespace

KeypadHud BuildKeypadHud(Scene& scene, Transform* parent) {
    KeypadHud hud;
    Transform* terminal =
        Widget(scene, "Terminal", parent, kRight, {-64.0f, 10.0f}, {500.0f, 920.0f})->transform();
    // Whole at a large UI size on a small window too.
    terminal->sceneObject()->AddComponent<ui::FitInCanvas>();

    SceneObject* body = Filler(scene, "Keypad", terminal)->sceneObject();
    Paint(body, kSlate, PanelSprite(52.0f));
    hud.keypad = body->AddComponent<InputPriceManager>();
    Transform* b = body->transform();
    TextAt(scene, "Brand", b, kTopCentre, {0.0f, -22.0f}, {440.0f, 44.0f}, "HEARTHLINE  PAY", 26.0f,
           Rgb(0x9aa4b2), ui::HorizontalAlign::Center);
    auto* bezel = Widget(scene, "ScreenBezel", b, kTopCentre, {0.0f, -70.0f}, {448.0f, 184.0f});
    Paint(bezel->sceneObject(), kBezel, ui::Sprite::RoundedRect(26.0f), false);
    // The keys of the device in hand, between the screen and the keys.
    FollowDevice(TextAt(scene, "KeyHint", b, kTopCentre, {0.0f, -247.0f}, {448.0f, 28.0f}, "", 19.0f,
                        Rgb(0x9aa4b2), ui::HorizontalAlign::Center),
                 "0-9 type  \u00b7  Bksp DEL  \u00b7  Del CLR  \u00b7  Enter OK",
                 "D-pad move  \u00b7  A press  \u00b7  B back");
    BuildKeys(scene, hud, b);
    body->SetActive(false);

    // Comes after the body, so the display is drawn over the bezel, and after the keypad exists,
    // since BuildAmount writes the field into it.
    BuildAmount(scene, hud, terminal);
    return hud;
}

// Call it once, as a repeat would add second listeners. Digit and raise keys may be null; CLR, DEL
// and OK must exist.
void WireKeypadHud(const KeypadHud& hud, OrderManager& counter) {
    InputPriceManager* keypad = hud.keypad;
    counter.InputPriceManager = keypad;
    counter.InputValueLog = hud.InputValueLog;
    for (int digit = 0; digit < int(hud.digitKeys.size()); ++digit)
        BindKey(hud.digitKeys[size_t(digit)], keypad, &InputPriceManager::TakeTextInputFromKeyBoard, digit);
    // Stops at the shorter of the two lists, so a key is not paired with a percent that isn't
    // there.
    for (size_t i = 0; i < hud.percentKeys.size() && i < std::size(kKeypadPercents); ++i)
        BindKey(hud.percentKeys[i], keypad, &InputPriceManager::IncresePriceByPercent, kKeypadPercents[i]);
    hud.KeyClear->onClick.AddPersistentListener([keypad] { keypad->ClearPrice(); });
    hud.KeyDelete->onClick.AddPersistentListener([keypad] { keypad->RemoveText(); });
    OrderManager* om = &counter;
    hud.KeypadOkBtn->onClick.AddPersistentListener([om] { om->OnOkBtn(); });
}

}  // namespace Hearthline
