#include "engine/ads/RewardedAd.hpp"

#include <fmt/format.h>

#include <atomic>

#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/MobileAds.hpp"
#include "engine/ads/RewardedBreak.hpp"

namespace hearth::ads {
namespace {

std::atomic<int> g_nextResponse{1};

ResponseInfo MakeInfo(const std::string& adUnitId, double latency) {
    return {fmt::format("house-{:06d}", g_nextResponse++), "HouseAdsAdapter", adUnitId, latency};
}

AdError LoadError(LoadOutcome outcome) {
    if (outcome == LoadOutcome::NetworkError)
        return {AdError::kNetwork, "Network error: the ad network did not answer."};
    return {AdError::kNoFill, "No fill: the ad network has no ad for this request."};
}

}  // namespace

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
    const NetworkConfig config = AdNetwork::Config();
    if (adUnitId.empty()) {
        AdNetwork::Schedule(0, [callback] {
            AdNetwork::Deliver([callback] {
                AdError e{AdError::kInvalidRequest, "Invalid request: the ad unit identifier is empty."};
                callback(nullptr, &e);
            });
        });
        return;
    }
    AdNetwork::Schedule(config.latencySeconds, [adUnitId, callback, latency = config.latencySeconds] {
        const LoadOutcome outcome = AdNetwork::NextLoadOutcome();
        AdNetwork::Deliver([adUnitId, callback, latency, outcome] {
            switch (outcome) {
                case LoadOutcome::Fill: {
                    auto ad = std::make_shared<RewardedAd>(adUnitId, MakeInfo(adUnitId, latency));
                    MobileAds::Record(fmt::format("Loaded {} ({})", adUnitId, ad->info_.responseId));
                    callback(ad, nullptr);
                    break;
                }
                case LoadOutcome::Empty:
                    MobileAds::Record(fmt::format("Load of {} answered nothing", adUnitId));
                    callback(nullptr, nullptr);
                    break;
                default: {
                    AdError e = LoadError(outcome);
                    MobileAds::Record(fmt::format("Load of {} failed: {}", adUnitId, e.message));
                    callback(nullptr, &e);
                }
            }
        });
    });
}

bool RewardedAd::CanShowAd() const {
    return !destroyed_ && !used_;
}

void RewardedAd::Show(std::function<void(Reward)> userRewardEarnedCallback) {
    if (!CanShowAd()) {
        Emit([](RewardedAd& ad) {
            if (ad.OnAdFullScreenContentFailed)
                ad.OnAdFullScreenContentFailed({AdError::kAlreadyUsed, "The ad has already been shown."});
        });
        return;
    }
    used_ = true;
    onReward_ = std::move(userRewardEarnedCallback);
    outcome_ = static_cast<int>(AdNetwork::NextShowOutcome());
    if (outcome_ == static_cast<int>(ShowOutcome::FailToOpen)) {
        MobileAds::Record(fmt::format("{} failed to open", info_.responseId));
        Emit([](RewardedAd& ad) {
            if (ad.OnAdFullScreenContentFailed)
                ad.OnAdFullScreenContentFailed(
                    {AdError::kInternal, "The full-screen content could not be shown."});
        });
        return;
    }
    showing_ = true;
    breakId_ = RewardedBreak::Open(weak_from_this(), AdNetwork::Config().breakSeconds);
    MobileAds::Record(fmt::format("Showing {}", info_.responseId));
    const AdValue value = AdNetwork::Config().impressionValue;
    Emit([](RewardedAd& ad) {
        if (ad.OnAdFullScreenContentOpened) ad.OnAdFullScreenContentOpened();
    });
    Emit([](RewardedAd& ad) {
        if (ad.OnAdImpressionRecorded) ad.OnAdImpressionRecorded();
    });
    // Revenue is reported with the impression, long before the break ends.
    Emit([value](RewardedAd& ad) {
        if (ad.OnAdPaid) ad.OnAdPaid(value);
    });
}

void RewardedAd::Destroy() {
    if (destroyed_.exchange(true)) return;
    if (showing_) RewardedBreak::Close(breakId_);
    showing_ = false;
    MobileAds::Record(fmt::format("Destroyed {}", info_.responseId));
}

void RewardedAd::BreakClicked() {
    Emit([](RewardedAd& ad) {
        if (ad.OnAdClicked) ad.OnAdClicked();
    });
}

void RewardedAd::BreakWatched() {
    if (watched_ || !showing_) return;
    watched_ = true;
    MobileAds::Record(fmt::format("{} watched to the end", info_.responseId));
    const auto outcome = static_cast<ShowOutcome>(outcome_);
    if (outcome == ShowOutcome::RewardAfterClose) return;  // sent by BreakClosed
    EmitReward(0);
    if (outcome == ShowOutcome::DuplicateReward) EmitReward(0);
}

void RewardedAd::BreakClosed() {
    if (!showing_) return;
    showing_ = false;
    MobileAds::Record(fmt::format("{} closed{}", info_.responseId, watched_ ? "" : " early"));
    Emit([](RewardedAd& ad) {
        if (ad.OnAdFullScreenContentClosed) ad.OnAdFullScreenContentClosed();
    });
    if (watched_ && static_cast<ShowOutcome>(outcome_) == ShowOutcome::RewardAfterClose)
        EmitReward(AdNetwork::Config().lateRewardSeconds);
}

void RewardedAd::EmitReward(double delaySeconds) {
    // Earned is earned: the reward comes even when the ad was destroyed
    // after its break (the game reloads at once on close).
    const Reward reward = AdNetwork::Config().reward;
    std::shared_ptr<RewardedAd> self = shared_from_this();
    AdNetwork::Schedule(delaySeconds, [self, reward] {
        AdNetwork::Deliver([self, reward] {
            if (self->onReward_) self->onReward_(reward);
        });
    });
}

void RewardedAd::Emit(std::function<void(RewardedAd&)> fire) {
    std::weak_ptr<RewardedAd> weak = weak_from_this();
    AdNetwork::Schedule(0, [weak, fire = std::move(fire)] {
        AdNetwork::Deliver([weak, fire] {
            auto ad = weak.lock();
            if (ad && !ad->destroyed_) fire(*ad);
        });
    });
}

}  // namespace hearth::ads
