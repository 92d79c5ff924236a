/*
 * Keeps one rewarded ad ready, plays it on request and pays the request's listeners at most once
 * per break. A load's answer becomes the held ad, ShowAd plays it, and closing or failing starts
 * the next load. Answers and rewards can arrive late or out of order, so load_ numbers the
 * requests, heldLoad_ remembers which one was kept and showing_ numbers the breaks. Callbacks
 * reach the controller through a handle, since they may outlive it.
 */
#include "game/ads/RewardedAdController.hpp"

#include <nlohmann/json.hpp>

#include "engine/ads/RewardedAd.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/ads/AdsManager.hpp"

namespace Hearthline {

using hearth::Handle;
using hearth::Log;
namespace ads = hearth::ads;

void RewardedAdController::Awake() {
    if (_instance) return;  // a second controller neither replaces the first nor goes away
    _instance = this;
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["RewardedAdController.state"] = ToString(State());
        state["RewardedAdController.userEarned"] = userEarned;
        state["RewardedAdController.OnReward.listeners"] = OnReward.RuntimeListenerCount();
    });
}

void RewardedAdController::Start() {
    // With the flag set, the first load is left to a later call, such as the one AdsManager makes
    // once the network is ready.
    if (!shouldWaitBeforeLoading) LoadAd();
}

void RewardedAdController::OnDestroy() {
    hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    // Only the held ad is released here. A load still under way is not cancelled; its callback
    // finds the controller gone and destroys the ad itself.
    DestroyAd();
    if (_instance == this) _instance = nullptr;
}

// A usable ad outranks a load in progress. A held ad that is neither showing nor showable counts
// as none, so the answer then depends on loading_ alone.
RewardedAdController::AdState RewardedAdController::State() const {
    if (_rewardedAd && _rewardedAd->IsShowing()) return AdState::Showing;
    if (_rewardedAd && _rewardedAd->CanShowAd()) return AdState::Loaded;
    return loading_ ? AdState::Loading : AdState::None;
}

const char* RewardedAdController::ToString(AdState state) {
    switch (state) {
        case AdState::Loading:
            return "loading";
        case AdState::Loaded:
            return "loaded";
        case AdState::Showing:
            return "showing";
        case AdState::None:
            break;
    }
    return "none";
}

// ---- Loading ----

void RewardedAdController::LoadAd() {
    // Going on would destroy the ad the player is watching. OnClosed and OnFailed call again when
    // the break is over.
    if (State() == AdState::Showing) {
        Log::Info("Rewarded ad is on screen; the next one loads when it closes.");
        return;
    }
    DestroyAd();
    // With no facade, the ordinary unit is used.
    const bool test = AdsManager::instance && AdsManager::instance->showTestAds;
    const std::string& unit = test ? testRewardedId : _RewardedAdId;
    Log::Info("Loading rewarded ad.");
    const int load = ++load_;
    loading_ = true;
    Handle<RewardedAdController> self(this);
    ads::RewardedAd::Load(unit, ads::AdRequest{},
                          [self, load](std::shared_ptr<ads::RewardedAd> ad, const ads::AdError* error) {
                              if (RewardedAdController* c = self.Get())
                                  c->OnAdLoaded(std::move(ad), error, load);
                              else if (ad)
                                  ad->Destroy();
                          });
}

void RewardedAdController::OnAdLoaded(std::shared_ptr<ads::RewardedAd> ad, const ads::AdError* error,
                                      int load) {
    // Only the newest request may end the loading state. With requests 3 and 4 under way, the
    // answer to 3 leaves loading_ true until 4 reports.
    if (load == load_) loading_ = false;
    if (error) {
        Log::Error("Rewarded ad failed to load an ad with error : {}", error->ToString());
        return;
    }
    if (!ad) {
        Log::Error("Unexpected error: Rewarded load event fired with null ad and null error.");
        return;
    }
    Log::Info("Rewarded ad loaded with response : {}", ad->GetResponseInfo().ToString());
    // An answer to an older request than the one held, or one that comes
    // while a break is on screen, is not worth keeping.
    if (load < heldLoad_ || State() == AdState::Showing) {
        // With the ad of request 4 held, a late answer to 3 ends here because 3 < 4. If 3 answers
        // first, it is held until 4 replaces it.
        ad->Destroy();
        return;
    }
    DestroyAd();
    _rewardedAd = std::move(ad);
    // DestroyAd does not reset this number, so an older answer is refused even after the held ad
    // is gone.
    heldLoad_ = load;
    AttachHandlers(*_rewardedAd);
}

// Does nothing when no ad is held, so callers need not check first.
void RewardedAdController::DestroyAd() {
    if (!_rewardedAd) return;
    Log::Info("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void RewardedAdController::LogResponseInfo() {
    if (_rewardedAd) Log::Debug("{}", _rewardedAd->GetResponseInfo().ToString());
}

// ---- Showing ----

namespace {
// The listeners of one request, taken when its break starts.
struct PendingReward {
    // A copy of OnReward, so listeners added or removed after the break has started do not change
    // who is paid for it.
    hearth::EventList listeners;
    bool delivered = false;
};
}  // namespace

void RewardedAdController::ShowAd() {
    // Cleared before anything else, so that the reward of an earlier break cannot pass for one
    // earned in this break.
    userEarned = false;
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        Log::Info("Showing rewarded ad.");
        const int showing = ++showing_;
        // A reward that comes late still reaches the feature that asked for
        // this break, and a break pays once however often the SDK calls.
        auto pending = std::make_shared<PendingReward>(PendingReward{OnReward, false});
        Handle<RewardedAdController> self(this);
        _rewardedAd->Show([self, showing, pending](ads::Reward reward) {
            if (pending->delivered) {
                Log::Warning("Rewarded ad granted a second reward for one break; it is ignored.");
                return;
            }
            // Set before the listeners run, so a repeated grant raised from inside one of them is
            // already refused.
            pending->delivered = true;
            // Runs even if the controller is gone. It also comes before OnRewardGranted, so a
            // listener cannot rely on userEarned being true yet.
            pending->listeners.Invoke();
            if (RewardedAdController* c = self.Get()) c->OnRewardGranted(showing, reward);
        });
        return;
    }
    if (AdNotAvailablePanel) AdNotAvailablePanel->SetActive(true);
    // The request is not queued: the player is told, a load is started, and the feature has to ask
    // again.
    LoadAd();
    Log::Error("Rewarded ad is not ready yet.");
}

void RewardedAdController::OnRewardGranted(int showing, const ads::Reward& reward) {
    // If break 1 pays after break 2 has begun, its listeners are still served, but 1 != 2 keeps
    // userEarned false for the break now on screen.
    if (showing == showing_) userEarned = true;
    Log::Info("Rewarded ad granted a reward: {0} {1}", reward.Amount, reward.Type);
}

// Called kSkipCheckDelay after the close, so a reward that arrives shortly after the ad has closed
// still keeps the panel away.
void RewardedAdController::CHECKSKIPPED() {
    if (!userEarned && AdSkippedPanel) AdSkippedPanel->SetActive(true);
}

// ---- Ad events ----

void RewardedAdController::AttachHandlers(ads::RewardedAd& ad) {
    // The handlers belong to the ad object, so each newly held ad needs its own set.
    Handle<RewardedAdController> self(this);
    // The paid event comes with the impression, whatever the player does
    // next: it is logged, it earns nothing.
    ad.OnAdPaid = [](ads::AdValue value) {
        Log::Info("Rewarded ad paid {0} {1}.", value.Value, value.CurrencyCode);
    };
    ad.OnAdImpressionRecorded = [] { Log::Info("Rewarded ad recorded an impression."); };
    ad.OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { Log::Info("Rewarded ad full screen content opened."); };
    ad.OnAdFullScreenContentClosed = [self] {
        if (RewardedAdController* c = self.Get()) c->OnClosed();
    };
    ad.OnAdFullScreenContentFailed = [self](ads::AdError error) {
        if (RewardedAdController* c = self.Get()) c->OnFailed(error);
    };
}

void RewardedAdController::OnClosed() {
    Log::Info("Rewarded ad full screen content closed.");
    Invoke(&RewardedAdController::CHECKSKIPPED, kSkipCheckDelay);
    // Loading leaves userEarned alone, so the pending skip check still judges the break that has
    // just closed.
    LoadAd();
}

void RewardedAdController::OnFailed(const ads::AdError& error) {
    Log::Error("Rewarded ad failed to open full screen content with error : {}", error.ToString());
    // The next load is requested before the listeners hear of the failure. No skip check is
    // scheduled, because a break that never opened was not skipped by the player.
    LoadAd();
    OnAdFailed.Invoke();
}

}  // namespace Hearthline
