#pragma once
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"

namespace hearth::ui {
class Text;
}

namespace Hearthline {

// The pop-up that reveals a reward: it counts the amount up in accelerating
// steps, flashes a highlight, shows the new total and offers OK.
//
// Opening: activate the box's object, then set mRewardType and Cashtogive
// (and creditedByOpener) in the same frame; the box reads them only after
// that frame ends. The total starts from the coin balance "Coins"; the box
// credits exactly Cashtogive to its kind's key once the count ends, unless
// the opener has credited it already (creditedByOpener), in which case the
// total starts from the balance before that credit and nothing more is paid.
class RewardBox : public hearth::Behaviour<RewardBox> {
public:
    enum class RewardType { xp = 0, coins = 1, Gem = 2 };

    RewardType mRewardType = RewardType::coins;
    int Cashtogive = 0;
    bool creditedByOpener = false;

    hearth::ui::Text* cardsFoundText = nullptr;
    hearth::SceneObject* CharacterCard = nullptr;
    hearth::SceneObject* CoinsCard = nullptr;
    hearth::SceneObject* XpCard = nullptr;
    // The total before, then after, the reward.
    hearth::ui::Text* TotalCashText = nullptr;
    // "+" and the amount, written as the highlight goes.
    hearth::ui::Text* TotalCashText2 = nullptr;
    // Optional: flashed when the count is complete.
    hearth::SceneObject* highlightCash = nullptr;
    hearth::SceneObject* OkBtn = nullptr;
    bool Rewarded = false;

    // The count's next step when `remaining` is left to count.
    static int CountStep(int remaining);

    // Bound to OkBtn: Rewarded, then the box closes.
    void OK();

    void OnEnable() override;
    void Awake() override;

private:
    hearth::Sequence RevealCo();
    hearth::Sequence CountUpCo(const std::string& key, bool showTotal);
    int StartTotal(const std::string& key) const;
    void Credit(const std::string& key, int start);

    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
