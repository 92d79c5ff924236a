#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace Hearthline {

// What a desktop player expects of the keyboard. Each key presses the
// on-screen button it stands for, as a tap would, so a key never gets past a
// button the game hides or locks:
// - at the card terminal, 0-9 (and the number pad) type digits, Backspace is
//   DEL, Delete is CLR and Enter is OK;
// - Esc leaves the checkout view (LEAVE) or the office PC (close) where that
//   button is offered, closes the pause menu, and pauses during play; on the
//   main menu it closes the settings, the calendar, the wheel and the alert.
class DesktopKeys : public hearth::Behaviour<DesktopKeys> {
public:
    // The buttons Esc tries, first offered wins.
    static constexpr const char* kEscapeButtons[] = {
        "CloseSettingsBtn", "LeaveCheckOutBtn", "ClosePcBtn",   "ResumeBtn",
        "PauseBtn",         "AlertCancelBtn",   "CloseSpinBtn", "CloseDailyRewardBtn"};

    void Update() override;

private:
    // Taps the named button if it is on show and interactable.
    static bool Press(const std::string& button);
};

}  // namespace Hearthline
