#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth::ui {
class Image;
class Outline;
class Text;
}  // namespace hearth::ui

namespace Hearthline {

// One cell of the seven-day reward calendar. Its look says whether it is
// claimed (a tick), claimable now or next (a hint and a yellow outline) or
// still locked (a lock).
class DailyReward : public hearth::Behaviour<DailyReward> {
public:
    enum class RewardType { cash = 0, Gem = 1 };

    // "+" and rewardCount.
    hearth::ui::Text* rewardText = nullptr;
    // "DAY " and id + 1.
    hearth::ui::Text* dayText = nullptr;
    // Coins this cell grants.
    int rewardCount = 1;
    // Place in the calendar, 0 to 6.
    int id = 0;
    hearth::SceneObject* xlock = nullptr;
    hearth::SceneObject* hint = nullptr;
    hearth::SceneObject* tickmark = nullptr;
    // The cell's outline, restyled with its state.
    hearth::ui::Outline* outline = nullptr;
    // Display only: the cell's picture and the kind it shows.
    hearth::ui::Image* avatarImg = nullptr;
    RewardType _rewardtype = RewardType::cash;

    static constexpr glm::vec4 kAvailableOutline{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    // Restyles the cell for the calendar's claimable index.
    void UpdateInfo(int availableReward);
    void Available();
    void Claimed();
    void Locked();

    void Start() override;
};

}  // namespace Hearthline
