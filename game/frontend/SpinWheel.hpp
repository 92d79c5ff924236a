#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "game/frontend/QM_Reward.hpp"

namespace hearth::ui {
class Image;
class Text;
}  // namespace hearth::ui

namespace Hearthline {

// The prize wheel. The prize is drawn by weight before the wheel moves; the
// wheel then turns randomTime full turns over randomTime × 1.5 s on one of
// its easing curves and stops with the prize under the pointer: prize i
// sits there at rotation anglePerItem × i. The prize is written and saved
// before the result panel shows it.
class SpinWheel : public hearth::Behaviour<SpinWheel> {
public:
    using Curve = std::function<float(float)>;

    // In wheel order: segment i shows prize i.
    std::vector<QM_Reward> prize;
    // Evaluated on 0..1; one is picked at random per spin.
    std::vector<Curve> animationCurves;
    bool spinning = false;
    // 360 div the prize count, whole degrees.
    int anglePerItem = 0;
    // Full turns of the current spin, 3 to 8.
    int randomTime = 0;
    int itemNumber = 0;
    std::vector<hearth::ui::Image*> _rewardSprites;
    std::vector<hearth::ui::Text*> _rewardTexts;
    hearth::SceneObject* rewardPanel = nullptr;
    hearth::ui::Image* rewardPanelsprite = nullptr;
    hearth::ui::Text* rewardPaneltext = nullptr;
    // Prize indices, prize i repeated priority times.
    std::vector<int> _probabilityList;

    static constexpr int kSpinPrice = 100;

    // paid = 1 charges kSpinPrice coins first; a refused payment spins nothing.
    // Nothing happens while a spin runs.
    void Spin(int paid);
    // One draw from _probabilityList: prize i with priority(i) / the sum of
    // the positive priorities. -1 when nothing can be drawn.
    int DrawPrize() const;
    // The segment label: "500 Coins" with addValue, " Mystery" without.
    static std::string SegmentLabel(const QM_Reward& p);

    // The wheel's angle about its facing axis, degrees.
    float angle() const { return angle_; }
    const std::string& lastPrize() const { return lastPrize_; }

    void OnEnable() override;
    void Awake() override;

private:
    hearth::Sequence SpinCo(float duration, float target);
    void GiveReward();
    void SetAngle(float degrees);

    float angle_ = 0;
    std::string lastPrize_;
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
