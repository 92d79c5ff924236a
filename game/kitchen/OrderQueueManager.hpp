#pragma once
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"
#include "game/kitchen/OrderDataHolder.hpp"

namespace hearth {
class SceneObject;
class TweenAnimation;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

class ChefManager;
class RewardedAdController;

// The kitchen's order queue: paid orders are cooked one at a time, first in
// first out. For the head order it sends the chef to the machines, counts
// down the cooking time on the HUD's kitchen panel and, at zero, hands the
// order to the checkout, which sends the chef with a bag or a tray. The
// next countdown starts once the chef has handed the order over. The player
// may cut the time once per order for coins, or by watching an ad. The
// queue lives in memory only. The last one created is published.
class OrderQueueManager : public hearth::Behaviour<OrderQueueManager>,
                          public hearth::Published<OrderQueueManager> {
public:
    // The kitchen is busy with the queue.
    bool isDelivering = false;
    OrderDataHolder AllOrderedDta;
    // The HUD's kitchen panel.
    hearth::SceneObject* DeliveryPanel = nullptr;
    // Restarted whenever the panel shows again or a countdown starts.
    hearth::TweenAnimation* PanelAnim = nullptr;
    hearth::ui::Text* RemainingTime = nullptr;
    // The order-ready notice.
    hearth::SceneObject* DeliveryNotifier = nullptr;
    ChefManager* chefManager = nullptr;
    RewardedAdController* RAC = nullptr;
    // Seconds left for the head order.
    float wait_Time = 0.0f;
    // A countdown is running.
    bool CoStarted = false;
    // The coin speed-up has been used for the current order.
    bool AlreadyBuyed = false;

    static constexpr float kCookingSeconds = 60.0f;
    static constexpr float kTutorialCookingSeconds = 20.0f;
    // Taken off wait_Time in single precision, as the countdown shows it.
    static constexpr float kCountdownStep = 0.1f;
    static constexpr double kCountdownWait = 0.1;
    static constexpr int kSpeedUpPrice = 100;
    static constexpr double kNotifierSoundDelay = 0.8;
    static constexpr double kNotifierHold = 2.0;
    static inline const std::string kNotEnoughCoins = "Sorry!!! not enough coins";

    // Queues a copy of the paid order and starts cooking if the kitchen is idle.
    void AddDelivery(const std::vector<int>& productType, bool _isDineIn);
    void StartDelivery();
    // The chef has handed the last order over: cook the next one, if any.
    void StartDirectDelivery();
    // Shows or hides the kitchen panel; does nothing while no order is queued.
    void CheckAndActivatePanel(bool Active);
    // Shows the panel only while the kitchen is busy.
    void ToggleDeliveryPanel(bool active);
    // Once per order, for kSpeedUpPrice coins.
    void SpeedUpWithCoin();
    // Through a rewarded ad, as often as wished.
    void _SpeedDeliveryReward();
    void SkipDeliveryTime();
    // Empties the queue. An order cooking meanwhile is dropped when its time
    // is up, and the kitchen goes on with whatever was queued after; between
    // two countdowns the kitchen is idle at once. Either way it takes new orders.
    void ResetJsonDeliveryDat();

    // "{0}:{1:00}" of the whole seconds: 60 shows 1:00, 59.9 shows 0:59.
    static std::string FormatRemaining(float seconds);

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    hearth::Sequence CountdownCo();
    hearth::Sequence NotifierCo();
    void DeliverOrder(const orderData& order);
    void StopAllMachines();
    void PublishState();

    // Set when the queue is emptied under a running countdown.
    bool headDropped_ = false;
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
