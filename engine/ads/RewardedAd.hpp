#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.hpp"

namespace hearth::ads {

// One rewarded ad of the house network: loaded for an ad unit, shown once as
// a full-screen break (the studio's own promotion, with a countdown and a
// close control), paying its reward only when watched to the end.
//
// Every answer and event leaves from the network's thread (AdNetwork); with
// raiseAdEventsOnMainThread set they arrive on the main thread at the start
// of a frame. An ad that was destroyed raises nothing more. Set the event
// handlers on the main thread before showing.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    // Exactly one of ad and error is set, unless the network misbehaves
    // (LoadOutcome::Empty gives neither).
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const;
    // Opens the break; userRewardEarnedCallback runs when it has been
    // watched to the end. Not showable: a failed event instead.
    void Show(std::function<void(Reward)> userRewardEarnedCallback);
    // Forgets the ad: a break on screen closes without events.
    void Destroy();
    ResponseInfo GetResponseInfo() const { return info_; }
    bool IsShowing() const { return showing_; }

    std::function<void(AdValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdError)> OnAdFullScreenContentFailed;

    // The break on screen reports here (main thread).
    void BreakClicked();
    void BreakWatched();
    void BreakClosed();

    RewardedAd(std::string adUnitId, ResponseInfo info)
        : adUnitId_(std::move(adUnitId)), info_(std::move(info)) {}

private:
    // Sends fire through the network thread, so events keep their order and
    // arrive the way load answers do.
    void Emit(std::function<void(RewardedAd&)> fire);
    void EmitReward(double delaySeconds);

    std::string adUnitId_;
    ResponseInfo info_;
    std::atomic<bool> destroyed_{false};
    bool used_ = false;
    bool showing_ = false;
    bool watched_ = false;
    int outcome_ = 0;  // the ShowOutcome of this showing
    int breakId_ = 0;  // the break's root object
    std::function<void(Reward)> onReward_;
};

}  // namespace hearth::ads
