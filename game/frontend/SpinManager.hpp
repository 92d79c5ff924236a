#pragma once
#include <cstdint>
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"

namespace hearth {
class TweenAnimation;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

class SpinWheel;

// The wheel's free-spin timer and its buttons. A free spin is due at the
// first launch ("hasFreeSpin" created as 1), after a rewarded ad from the
// menu, and whenever TimeToOpen has passed since the last free one
// ("lastFreeSpinUsed", in ticks). Otherwise the player may pay for a spin;
// that button only takes taps with enough coins and while the wheel rests.
//
// The wheel's panel cannot be closed, and the free spin cannot be used,
// while a spin runs. A last-free-spin time later than now (the clock was set
// back) or one that cannot be read is moved to now with a log line, so the
// wait never grows past one interval.
class SpinManager : public hearth::Behaviour<SpinManager> {
public:
    // Shown while a free spin is due.
    hearth::SceneObject* FreeSpinBtn = nullptr;
    // Watch an ad for a spin (MainMenuManager::_ADRewardSpin).
    hearth::SceneObject* AdSpinBtn = nullptr;
    // Pay SpinWheel::kSpinPrice coins for a spin.
    hearth::SceneObject* SpinBtn = nullptr;
    // The panel's close button.
    hearth::SceneObject* CloseSpinBtn = nullptr;
    hearth::ui::Text* timeText = nullptr;
    // The main countdown; "SPIN NOW !" while a free spin is due.
    hearth::ui::Text* MainTimeTxt = nullptr;
    // Plays on the main label while a free spin is due.
    hearth::TweenAnimation* TimeAnimator = nullptr;
    uint64_t lastFreeSpinUsed = 0;
    // Milliseconds between free spins (authored in content/frontend.json).
    float TimeToOpen = 3;
    hearth::SceneObject* _spinPanel = nullptr;
    SpinWheel* _spinWheel = nullptr;
    bool isSpinPanelOpened = false;

    static constexpr const char* kSpinNow = "SPIN NOW !";

    void OpenSpinPanel();
    void CloseSpinPanel();
    void UseFreeSpin();
    void UsePaidSpin();
    bool HasFreeSpin();
    // "5h 07m 09s" for the time left.
    static std::string TimeLeftText(float TimeToOpen, uint64_t elapsedMs);

    void Start() override;
    void FixedUpdate() override;

private:
    uint64_t ElapsedMs();
    void ShowDue();
    void UpdateText();
    void UpdateButtons();

    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
