/*
 * Dresses one calendar cell: UpdateInfo compares the cell's id with the claimable index and picks
 * one of three looks, each setting the lock, hint and tick together.
 */
#include "game/frontend/DailyReward.hpp"

#include <string>

#include "engine/ui/Outline.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {
namespace {

void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

void DailyReward::Start() {
    if (dayText) dayText->text = "DAY " + std::to_string(id + 1);
    if (rewardText) rewardText->text = "+" + std::to_string(rewardCount);
}

void DailyReward::UpdateInfo(int availableReward) {
    if (outline) {
        // Back to the plain outline first, since only Available restyles it and a cell can leave
        // that state.
        outline->effectColor = glm::vec4(1.0f);
        outline->effectDistance = {-2.0f, -2.0f};
    }
    // With index 3, cells 0 to 2 are claimed, 3 is available and 4 to 6 are locked.
    if (id == availableReward)
        Available();
    else if (id < availableReward)
        Claimed();
    else
        Locked();
}

void DailyReward::Available() {
    if (outline) {
        outline->effectColor = kAvailableOutline;
        outline->effectDistance = {-3.0f, -3.0f};
    }
    Show(xlock, false);
    Show(hint, true);
    Show(tickmark, false);
}

void DailyReward::Claimed() {
    Show(xlock, false);
    Show(hint, false);
    Show(tickmark, true);
}

void DailyReward::Locked() {
    Show(xlock, true);
    Show(hint, false);
    Show(tickmark, false);
}

}  // namespace Hearthline
