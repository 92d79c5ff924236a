/*
 * Runs the kitchen as a first-in first-out queue driven by one coroutine. AddDelivery appends an
 * order and, through StartDelivery, launches CountdownCo for the head; once wait_Time falls below
 * zero the order leaves the list and goes to OrderManager. While orders remain, isDelivering stays
 * set, so new ones only queue until StartDirectDelivery launches the next countdown. CoStarted is
 * narrower: it covers a single countdown and keeps two from running at once. The speed-ups never
 * touch the coroutine; they zero wait_Time, which it reads on its next pass.
 */
#include "game/kitchen/OrderQueueManager.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/kitchen/ChefManager.hpp"
#include "game/kitchen/EquipmentAnimManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::SceneObject;

namespace {

void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void OrderQueueManager::Awake() {
    Publish();
    RAC = RewardedAdController::_instance;
    PublishState();
}

void OrderQueueManager::OnDestroy() {
    Unpublish();
}

void OrderQueueManager::AddDelivery(const std::vector<int>& productType, bool _isDineIn) {
    AllOrderedDta.allData.emplace_back(productType, _isDineIn);
    StartDelivery();
}

void OrderQueueManager::StartDelivery() {
    // Busy includes the gap between a finished countdown and the chef's handover while orders are
    // left, so an order added then just joins the list.
    if (isDelivering || AllOrderedDta.allData.empty()) return;
    isDelivering = true;
    if (!CoStarted) {
        CoStarted = true;
        StartSequence(CountdownCo());
    }
}

void OrderQueueManager::StartDirectDelivery() {
    if (AllOrderedDta.allData.empty()) {
        // The queue was emptied while the chef carried the last order: idle, so the next order starts.
        isDelivering = CoStarted;
        return;
    }
    isDelivering = true;
    if (!OrderManager::Instance || !OrderManager::Instance->isAtCheckOutCounter) CheckAndActivatePanel(true);
    // Already set when an order arrived after the queue had run dry: StartDelivery began its
    // countdown without waiting for the chef. A second countdown would work on the same head
    // order.
    if (!CoStarted) {
        CoStarted = true;
        StartSequence(CountdownCo());
    }
}

void OrderQueueManager::CheckAndActivatePanel(bool Active) {
    if (AllOrderedDta.allData.empty()) return;
    Show(DeliveryPanel, Active);
    if (Active && PanelAnim) PanelAnim->DORestart();
}

void OrderQueueManager::ToggleDeliveryPanel(bool active) {
    // Asking to show the panel while the kitchen is idle hides it.
    Show(DeliveryPanel, active && isDelivering);
}

std::string OrderQueueManager::FormatRemaining(float seconds) {
    // The cast drops the fraction: 65.8 becomes 65, then 65 / 60 = 1 and 65 % 60 = 5, padded to
    // 1:05.
    const int s = static_cast<int>(seconds);
    return fmt::format("{0}:{1:02}", s / 60, s % 60);
}

hearth::Sequence OrderQueueManager::CountdownCo() {
    headDropped_ = false;
    if (AllOrderedDta.allData.empty()) {
        // Both flags must be released on this early exit, or StartDelivery would never launch
        // another countdown.
        CoStarted = false;
        isDelivering = false;
        co_return;
    }
    if (chefManager) chefManager->ActivateMachines(AllOrderedDta.allData.front().intProdTypes);
    if (PanelAnim) PanelAnim->DORestart();
    AlreadyBuyed = false;
    wait_Time = GameManager::InTutorial() ? kTutorialCookingSeconds : kCookingSeconds;
    // The time is shown before the step is taken off, and zero still counts as running. A speed-up
    // that sets 0 therefore gets one last pass: 0:00 is shown, wait_Time becomes -0.1, and the
    // loop ends after one more wait.
    while (wait_Time >= 0.0f) {
        if (RemainingTime) RemainingTime->text = FormatRemaining(wait_Time);
        wait_Time -= kCountdownStep;
        co_await hearth::WaitForSeconds(kCountdownWait);
    }

    // Has to be checked before front() is used: after a reset the list is either empty or headed
    // by a newer order that has not been cooked.
    if (headDropped_) {
        // The queue was emptied while this order cooked: nobody gets it, and
        // anything queued since is cooked next.
        Log::Warning(
            "OrderQueueManager: the order being cooked was cleared from the queue; it is not served");
        CoStarted = false;
        StopAllMachines();
        Show(DeliveryPanel, false);
        isDelivering = false;
        // Relies on CoStarted and isDelivering having been cleared above; with either still set,
        // no new countdown would begin.
        StartDelivery();
        co_return;
    }
    // Moved into a local because the erase destroys the head element, while DeliverOrder still
    // needs to read the order.
    const orderData done = std::move(AllOrderedDta.allData.front());
    AllOrderedDta.allData.erase(AllOrderedDta.allData.begin());
    DeliverOrder(done);
    Show(DeliveryPanel, false);
    if (AllOrderedDta.allData.empty()) isDelivering = false;
}

void OrderQueueManager::DeliverOrder(const orderData& order) {
    // The finished order has already left the list, so from here on StartDirectDelivery may start
    // the next head.
    CoStarted = false;
    Log::Debug("Order is ready ");
    if (OrderManager::Instance) OrderManager::Instance->SpawnTakeAwayBag(order.DineIn);
    // Runs as a sequence of its own, so its 0.8 + 2.0 = 2.8 seconds of waiting do not hold up the
    // rest of the delivery.
    StartSequence(NotifierCo());
    StopAllMachines();
}

hearth::Sequence OrderQueueManager::NotifierCo() {
    Show(DeliveryNotifier, true);
    co_await hearth::WaitForSeconds(kNotifierSoundDelay);
    SoundsManager::Play(&SoundsManager::PlayCheckPSound);
    co_await hearth::WaitForSeconds(kNotifierHold);
    Show(DeliveryNotifier, false);
}

void OrderQueueManager::StopAllMachines() {
    if (!GameManager::Instance) return;
    for (SceneObject* machine : GameManager::Instance->KitchenEquips)
        if (auto* effects = machine ? machine->GetComponent<EquipmentAnimManager>() : nullptr)
            effects->StopAnim();
}

void OrderQueueManager::SpeedUpWithCoin() {
    SoundsManager::Play(&SoundsManager::PlayBtnClick);
    if (!CoStarted) {
        // Between two orders the time would be reset by the next countdown: never charge for nothing.
        Log::Info("OrderQueueManager: no order is cooking; the speed-up is not charged");
        return;
    }
    CurrencyManager* coins = CurrencyManager::instance;
    // A second purchase for the same order also ends here. At a price of 100, 99 coins are refused
    // and exactly 100 are enough.
    if (!coins || coins->GetCoins() < kSpeedUpPrice || AlreadyBuyed) {
        if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(kNotEnoughCoins);
        return;
    }
    AlreadyBuyed = true;
    coins->SubtractCoins(kSpeedUpPrice);
    wait_Time = 0.0f;
}

void OrderQueueManager::_SpeedDeliveryReward() {
    SoundsManager::Play(&SoundsManager::PlayBtnClick);
    if (!RAC) {
        Log::Warning(
            "OrderQueueManager: no rewarded-ad controller; the kitchen speed-up ad is not available");
        return;
    }
    // Without this, repeated presses would pile up listeners. It clears everyone's listeners on
    // the shared controller, so the latest request is the one rewarded.
    RAC->OnReward.RemoveAllListeners();
    // The handle is resolved when the reward arrives, and a manager that is gone by then is simply
    // skipped.
    RAC->OnReward.AddListener([h = hearth::Handle<OrderQueueManager>(this)] {
        if (OrderQueueManager* q = h.Get()) q->SkipDeliveryTime();
    });
    RAC->ShowAd();
}

void OrderQueueManager::SkipDeliveryTime() {
    // Has no lasting effect between countdowns, since CountdownCo sets wait_Time afresh before its
    // loop.
    wait_Time = 0.0f;
}

void OrderQueueManager::ResetJsonDeliveryDat() {
    // The list must be tested before it is cleared. A second reset during the same countdown finds
    // it empty and leaves the flag raised.
    if (CoStarted && !AllOrderedDta.allData.empty()) headDropped_ = true;
    AllOrderedDta.allData.clear();
    // Between two countdowns nothing else would ever clear the busy flag.
    if (!CoStarted) isDelivering = false;
}

void OrderQueueManager::RemapReferences(const hearth::CloneMap& map) {
    DeliveryPanel = map.Fix(DeliveryPanel);
    PanelAnim = map.Fix(PanelAnim);
    RemainingTime = map.Fix(RemainingTime);
    DeliveryNotifier = map.Fix(DeliveryNotifier);
}

void OrderQueueManager::PublishState() {
    if (state_.IsSet()) return;
    // The callback reads the fields when it runs, so it reports the values of that moment, not
    // those at Awake.
    state_.Set([this](nlohmann::ordered_json& state) {
        auto orders = nlohmann::ordered_json::array();
        for (const orderData& o : AllOrderedDta.allData)
            orders.push_back({{"intProdTypes", o.intProdTypes}, {"DineIn", o.DineIn}});
        state["OrderQueueManager.allData"] = std::move(orders);
        state["OrderQueueManager.wait_Time"] = wait_Time;
        state["OrderQueueManager.isDelivering"] = isDelivering;
        state["OrderQueueManager.CoStarted"] = CoStarted;
        state["OrderQueueManager.AlreadyBuyed"] = AlreadyBuyed;
        state["OrderQueueManager.RemainingTime"] = RemainingTime ? RemainingTime->text : "";
        state["OrderQueueManager.DeliveryPanel"] = DeliveryPanel && DeliveryPanel->activeInHierarchy();
    });
}

}  // namespace Hearthline
