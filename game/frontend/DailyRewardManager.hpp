#pragma once
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/platform/DateTime.hpp"

namespace hearth::ui {
class Text;
}

namespace Hearthline {

class DailyReward;
class RewardBox;

// The seven-day reward calendar: one claim a day; claims on following days
// walk the calendar (day 7 goes back to day 1) and a missed day starts it
// over. Keeps "lastReward" and "lastRewardTime" (PrefKeys.hpp) and
// re-evaluates on every fixed tick while the panel is open, so the countdown
// ticks and the claim appears the moment the day has passed.
//
// A claim credits the coins and records the claim in one save before the
// reward box shows them. A stored claim time in the future (the clock was
// set back) is moved to now, so the wait never grows past one day; an
// unreadable time or a day index outside -1..6 counts as no claim and is
// rewritten, with a log line each.
class DailyRewardManager : public hearth::Behaviour<DailyRewardManager> {
public:
    int lastReward = -1;
    hearth::DateTime lastRewardTime;
    // Cell claimable now, or the one that becomes claimable next.
    int availableReward = -1;
    hearth::ui::Text* TimeRemainingText = nullptr;
    // The countdown's holder, shown while waiting.
    hearth::SceneObject* reaminigTime = nullptr;
    // Shown while a reward is claimable.
    hearth::SceneObject* ClaimBtn = nullptr;
    // Element i is the cell with id i.
    std::vector<DailyReward*> _dailyRewards;
    RewardBox* _Rewardbox = nullptr;

    static constexpr int kDays = 7;

    // The time rule: sets availableReward, may reset the streak, fills the
    // countdown; true when availableReward can be claimed now.
    bool isRewardAvailable();
    void UpdateInfo();
    // Bound to ClaimBtn.
    void Claim();

    // "05 H 07 m 09 s " for the seconds left of a day.
    static std::string Countdown(double elapsedSeconds);

    void Start() override;
    void FixedUpdate() override;

private:
    void Refresh();
    bool ReadStoredClaim(hearth::DateTime now);
    void ForgetClaim(const std::string& why);

    bool claimable_ = false;
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
