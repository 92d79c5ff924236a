#pragma once

#include "engine/core/Component.hpp"

namespace Hearthline {

// What a game-controller player (and the E / Space keys) can do, by pressing
// the on-screen button it stands for, as a tap would, so the pad never gets
// past a button the game hides or locks. The left stick walks through
// hearth::Input::MoveAxis.
// - A, X, Y, E, Space: the context button of the trigger the player stands in
//   (SERVE, OPEN / CLOSE SHOP, PC, START NEW DAY), or the dialog's own button
//   (OK at the keypad, CLAIM, COLLECT ...);
// - B: back out where a LEAVE or close button is offered;
// - Start: pause, and resume from the pause menu.
class PadKeys : public hearth::Behaviour<PadKeys> {
public:
    static constexpr const char* kContextButtons[] = {"StartChatCusBtn", "ToogleOfficeBtn", "PcBtn",
                                                      "StartNewDayBtn",  "KeypadOkBtn",     "ClaimBtn",
                                                      "RewardBoxOkBtn",  "CollectBtn"};
    static constexpr const char* kBackButtons[] = {
        "CloseSettingsBtn", "LeaveCheckOutBtn", "ClosePcBtn", "CloseDailyRewardBtn",
        "CloseSpinBtn",     "AlertCancelBtn",   "ResumeBtn"};
    static constexpr const char* kStartButtons[] = {"ResumeBtn", "PauseBtn"};

    void Update() override;
};

}  // namespace Hearthline
