#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdTypes.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"

namespace hearth::ads {
class RewardedAd;
}

namespace Hearthline {

// The one place the game asks for a rewarded break: it keeps one loaded ad
// ready, shows it on request and raises OnReward when the break was watched
// to the end. It owns the two feedback panels of the flow: not available (no
// ad ready) and skipped (closed before the end). Lives on the ads facade's
// object, so it outlasts every scene. The first one created is published.
//
// How a feature asks for a boost:
//   RAC->OnReward.RemoveAllListeners();
//   RAC->OnReward.AddListener([h = hearth::Handle<Feature>(this)] { if (h) h->Grant(); });
//   RAC->ShowAd();
// Capture a Handle, not `this`: a reward can arrive after the feature's
// scene has ended. The reward goes to the listeners registered when the
// break started, at most once per break.
class RewardedAdController : public hearth::Behaviour<RewardedAdController> {
public:
    static inline RewardedAdController* _instance = nullptr;

    std::string _RewardedAdId = hearth::ads::kTestRewardedAdUnit;
    std::string testRewardedId = hearth::ads::kTestRewardedAdUnit;
    // The loaded ad, owned here; destroyed before any new load.
    std::shared_ptr<hearth::ads::RewardedAd> _rewardedAd;
    // Raised when a break grants its reward.
    hearth::EventList OnReward;
    // Raised when a loaded ad fails to open.
    hearth::EventList OnAdFailed;
    // Activated, never deactivated, by the controller; they close themselves.
    hearth::SceneObject* AdSkippedPanel = nullptr;
    hearth::SceneObject* AdNotAvailablePanel = nullptr;
    // When set, the first load comes from the ads facade, not from Start.
    bool shouldWaitBeforeLoading = false;
    // The current break has granted its reward.
    bool userEarned = false;

    // Game seconds between a close and the skip check.
    static constexpr float kSkipCheckDelay = 1.0f;

    enum class AdState { None, Loading, Loaded, Showing };
    AdState State() const;
    static const char* ToString(AdState state);

    // Drops the held ad and loads a new one; while a break is on screen the
    // load waits for its close, which loads anyway.
    void LoadAd();
    // Shows the held ad, or the not-available panel and a new load.
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    // One second of game time after a close: the skipped panel unless the
    // break was watched to the end.
    void CHECKSKIPPED();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAdLoaded(std::shared_ptr<hearth::ads::RewardedAd> ad, const hearth::ads::AdError* error, int load);
    void AttachHandlers(hearth::ads::RewardedAd& ad);
    void OnRewardGranted(int showing, const hearth::ads::Reward& reward);
    void OnClosed();
    void OnFailed(const hearth::ads::AdError& error);

    int load_ = 0;      // serial of the newest load
    int heldLoad_ = 0;  // serial of the load that brought the held ad
    bool loading_ = false;
    int showing_ = 0;  // serial of the newest break
    int stateProvider_ = 0;
};

}  // namespace Hearthline
