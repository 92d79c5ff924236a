#pragma once

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"

namespace hearth {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace hearth

namespace Hearthline {

// What a game-controller player (and the E / Space keys) can do, by pressing
// the on-screen button it stands for, as a tap would, so the pad never gets
// past a button the game hides or locks. The left stick walks through
// hearth::Input::MoveAxis.
// - A, X, Y, E, Space: the context button of the trigger the player stands in
//   (SERVE, OPEN / CLOSE SHOP, PC, START NEW DAY), or the dialog's own button
//   (CHECK OUT, the card, OK at the keypad, CLAIM, COLLECT ...);
// - B: back out where a LEAVE or close button is offered;
// - Start: pause, and resume from the pause menu;
// - Tab / Shift+Tab and the d-pad move a gold ring between the buttons that
//   can be pressed now (hearth::ui::Focus); A and Enter press the ringed one
//   (Enter stays OK while the card terminal is up). A pointer press hides it.
//   The arrow keys move it too, except while the player can walk (then they
//   only walk, over any dialog);
//   left / right (d-pad or arrows) move a ringed slider, and A or Enter on it
//   moves the ring on to the next control.
class PadKeys : public hearth::Behaviour<PadKeys> {
public:
    // The ring sits on its own canvas above the screens.
    hearth::ui::RectTransform* ring = nullptr;

    // The first day's own step buttons stand in for the shop's at their places.
    static constexpr const char* kContextButtons[] = {
        "StartChatCusBtn",     "ToogleOfficeBtn",   "PcBtn",         "StartNewDayBtn",
        "CheckOutBtn",         "TakeCCBtn",         "KeypadOkBtn",   "ClaimBtn",
        "RewardBoxOkBtn",      "CollectBtn",        "OpenOfficeBtn", "TutPcBtn",
        "CashCounterBtn",      "TutStartNewDayBtn", "NewDayBtn",     "AdSkippedOkBtn",
        "AdNotAvailableOkBtn", "RetryBtn"};
    static constexpr const char* kBackButtons[] = {
        "CloseSettingsBtn", "LeaveCheckOutBtn",   "ClosePcBtn", "CloseDailyRewardBtn",
        "CloseSpinBtn",     "AlertCancelBtn",     "ResumeBtn",  "RewardedBreakClose",
        "AdSkippedOkBtn",   "AdNotAvailableOkBtn"};
    static constexpr const char* kStartButtons[] = {"ResumeBtn", "PauseBtn"};

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void RemapReferences(const hearth::CloneMap& map) override;

    // The keys' object with its focus ring, in `scene`.
    static PadKeys* Build(hearth::Scene& scene);

private:
    bool MoveFocus();

    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
