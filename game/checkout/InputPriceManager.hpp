#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth::ui {
class InputField;
}

namespace Hearthline {

// The price keypad at the cash counter: the typed digits, the field that
// shows them and the number they spell, which the checkout compares with the
// order's total. It starts empty every time it becomes active.
class InputPriceManager : public hearth::Behaviour<InputPriceManager> {
public:
    hearth::ui::InputField* _PriceInputField = nullptr;
    // Most significant first.
    std::vector<int> _PriceInputList;
    int _CurrentInputValue = 0;

    // Key actions. A digit or a raise whose number would not fit a 32-bit
    // value is refused (warning sound, log line) and changes nothing.
    void TakeTextInputFromKeyBoard(int _Num);
    void RemoveText();
    void ClearPrice();
    // Does nothing while the value is 10 or less.
    void IncresePriceByPercent(int PercentNum);

    void OnEnable() override;
    // The amount's text shrinks to stay inside its box, however many digits it has.
    void LateUpdate() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    void RebuildText();
    void RecomputeValue();
    void Refuse(const char* what);
    void FitAmount();

    // The size the amount was built with; 0 until first seen.
    float amountFontSize_ = 0.0f;
};

}  // namespace Hearthline
