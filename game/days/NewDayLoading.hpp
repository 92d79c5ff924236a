#pragma once
#include "engine/core/Component.hpp"

namespace hearth::ui {
class Button;
class Image;
}  // namespace hearth::ui

namespace Hearthline {

class DayNightCycle;

// The progress bar of the end-of-day panel, and its new-day button: pressed
// once, it starts the next day and fills the bar.
class NewDayLoading : public hearth::Behaviour<NewDayLoading> {
public:
    hearth::ui::Image* FillImage = nullptr;
    hearth::ui::Button* StartNewDayBtn = nullptr;
    DayNightCycle* dayNightCycle = nullptr;
    // The bar waits fillDelay seconds, then fills over fillSeconds (game time).
    float fillDelay = 2.0f;
    float fillSeconds = 10.0f;

    // The new-day button's action.
    void OnNewDayBtn();
    void StartLoading();

    // The button interactable again, the bar empty and the player held each
    // time the panel opens.
    void OnEnable() override;

private:
    hearth::Sequence FillCo();
};

}  // namespace Hearthline
