/*
 * Keeps one amount in three forms that must agree: the digit list, the field's text and the
 * number. The digit and delete keys change the list, then rebuild text and number from it. A
 * percentage raise goes the other way: it computes the number first and splits it back into
 * digits. A digit or raise is checked against the 32-bit limit before anything changes, so a
 * refusal leaves all three forms as they were.
 */
#include "game/checkout/InputPriceManager.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {
namespace {

constexpr int64_t kMaxValue = std::numeric_limits<int32_t>::max();
constexpr int kPercentFloor = 10;

}  // namespace

void InputPriceManager::OnEnable() {
    ClearPrice();
}

void InputPriceManager::TakeTextInputFromKeyBoard(int _Num) {
    if (_Num < 0 || _Num > 9) {
        hearth::Log::Warning("InputPriceManager: key {} is not a digit; ignored", _Num);
        return;
    }
    // Widened to 64 bits so that the check itself cannot overflow: after 214748364, a 7 gives
    // 2147483647 and is taken, an 8 gives 2147483648 and is refused.
    if (int64_t(_CurrentInputValue) * 10 + _Num > kMaxValue) return Refuse("digit");
    SoundsManager::Play(&SoundsManager::PlayBtnClick);
    _PriceInputList.push_back(_Num);
    RebuildText();
    RecomputeValue();
}

void InputPriceManager::RemoveText() {
    if (!_PriceInputList.empty()) {
        _PriceInputList.pop_back();
        RebuildText();
    }
    RecomputeValue();
}

void InputPriceManager::ClearPrice() {
    if (!_PriceInputList.empty()) {
        _PriceInputList.clear();
        if (_PriceInputField) _PriceInputField->text.clear();
    }
    _CurrentInputValue = 0;
}

void InputPriceManager::IncresePriceByPercent(int PercentNum) {
    if (_CurrentInputValue <= kPercentFloor) return;
    // Single precision, as the terminal has always computed it.
    float raised = float(PercentNum) / 100.0f * float(_CurrentInputValue) + float(_CurrentInputValue);
    // 2147483648 is the first float past the int range, and casting it, or NaN, would be
    // undefined, so this test must precede the cast. The cast drops the fraction: 25 raised by 50
    // percent is 37.5 and becomes 37.
    if (!std::isfinite(raised) || raised < 0.0f || raised >= 2147483648.0f) return Refuse("raise");
    int value = static_cast<int>(raised);
    if (!_PriceInputList.empty()) {
        _PriceInputList.clear();
        if (_PriceInputField) _PriceInputField->text.clear();
    }
    _CurrentInputValue = value;
    // Digits come off the right end and go in at the front: 37 inserts 7, then 3, and the list
    // reads 3, 7.
    for (int rest = value; rest > 0; rest /= 10) _PriceInputList.insert(_PriceInputList.begin(), rest % 10);
    if (_PriceInputField)
        for (int d : _PriceInputList) _PriceInputField->text += std::to_string(d);
}

void InputPriceManager::LateUpdate() {
    FitAmount();
}

void InputPriceManager::FitAmount() {
    hearth::ui::Text* label = _PriceInputField ? _PriceInputField->textComponent : nullptr;
    if (!label) return;
    if (amountFontSize_ <= 0.0f) amountFontSize_ = label->fontSize;
    auto* rect = label->sceneObject()->GetComponent<hearth::ui::RectTransform>();
    const float width = rect ? rect->sizeDelta.x : 0.0f;
    // Measured at the built size, not the current one, so that shrinking does not compound from
    // frame to frame: size 40 with a box of 200 and text 250 wide gives 32.
    const float wanted = hearth::ui::MeasureText(_PriceInputField->text, amountFontSize_, label->bold);
    label->fontSize = width > 0.0f && wanted > width ? amountFontSize_ * width / wanted : amountFontSize_;
}

void InputPriceManager::RebuildText() {
    if (!_PriceInputField) return;
    _PriceInputField->text.clear();
    for (int d : _PriceInputList) _PriceInputField->text += std::to_string(d);
}

void InputPriceManager::RecomputeValue() {
    _CurrentInputValue = 0;
    for (int d : _PriceInputList) _CurrentInputValue = _CurrentInputValue * 10 + d;
}

void InputPriceManager::Refuse(const char* what) {
    hearth::Log::Warning("InputPriceManager: the amount would pass {}; the {} is refused", kMaxValue, what);
    SoundsManager::Play(&SoundsManager::warningSound);
}

void InputPriceManager::RemapReferences(const hearth::CloneMap& map) {
    _PriceInputField = map.Fix(_PriceInputField);
}

}  // namespace Hearthline
