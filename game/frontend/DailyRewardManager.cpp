/*
 * Works out from two stored preferences, the last claimed day and the time of that claim, whether
 * a reward can be taken now and which one. Refresh runs this rule on each fixed tick, then
 * restyles the cells and swaps the claim button with the countdown. Claim pays the coins, writes
 * both preferences and calls Refresh, so the same rule that reads them hides the button. A stored
 * claim that cannot be used is reset by ForgetClaim, and the calendar starts at its first day.
 */
#include "game/frontend/DailyRewardManager.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/frontend/DailyReward.hpp"
#include "game/frontend/RewardBox.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {
namespace {

using hearth::DateTime;
using hearth::Log;
using hearth::PlayerPrefs;

constexpr const char* kPattern = "yyyy/MM/dd HH:mm:ss";

void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Written only when it changes: the rule runs fifty times a second.
void StoreLastReward(int value) {
    // The key test matters because the fallback 0 is also a real day, so a missing key must not
    // pass for a stored 0.
    if (PlayerPrefs::HasKey(PrefKeys::LastReward) && PlayerPrefs::GetInt(PrefKeys::LastReward, 0) == value)
        return;
    PlayerPrefs::SetInt(PrefKeys::LastReward, value);
    PlayerPrefs::Save();
}

}  // namespace

void DailyRewardManager::Start() {
    if (!PlayerPrefs::HasKey(PrefKeys::LastReward)) {
        PlayerPrefs::SetInt(PrefKeys::LastReward, PrefKeys::LastRewardNone);
        PlayerPrefs::Save();
    }
    state_.Set([this](nlohmann::ordered_json& state) {
        state["DailyRewardManager.availableReward"] = availableReward;
        state["DailyRewardManager.claimable"] = claimable_;
        state["DailyRewardManager.lastReward"] = PlayerPrefs::GetInt(PrefKeys::LastReward, 0);
        // While claimable_ is false, lastRewardTime holds a claim that was read, since
        // isRewardAvailable returns false only after ReadStoredClaim succeeded.
        state["DailyRewardManager.nextClaimTime"] =
            claimable_ ? "now" : lastRewardTime.AddDays(1).Format(kPattern);
    });
    Refresh();
}

void DailyRewardManager::FixedUpdate() {
    Refresh();
}

// The rule first, so the cells never show the state of a tick ago.
void DailyRewardManager::Refresh() {
    claimable_ = isRewardAvailable();
    UpdateInfo();
    Show(ClaimBtn, claimable_);
    Show(reaminigTime, !claimable_);
}

void DailyRewardManager::UpdateInfo() {
    for (DailyReward* cell : _dailyRewards)
        if (cell) cell->UpdateInfo(availableReward);
}

void DailyRewardManager::ForgetClaim(const std::string& why) {
    Log::Warning("Daily reward: {}; counted as no claim and rewritten", why);
    // With the time gone, the next tick stops at the key test in ReadStoredClaim, so the warning
    // is not repeated on each tick.
    PlayerPrefs::DeleteKey(PrefKeys::LastRewardTime);
    PlayerPrefs::SetInt(PrefKeys::LastReward, PrefKeys::LastRewardNone);
    PlayerPrefs::Save();
}

// Reads both keys; false when there is no usable claim.
bool DailyRewardManager::ReadStoredClaim(DateTime now) {
    if (!PlayerPrefs::HasKey(PrefKeys::LastRewardTime)) return false;
    const std::string text = PlayerPrefs::GetString(PrefKeys::LastRewardTime, "");
    if (!DateTime::Parse(text, lastRewardTime)) {
        ForgetClaim(fmt::format("the last claim time \"{}\" cannot be read", text.substr(0, 40)));
        return false;
    }
    lastReward = PlayerPrefs::GetInt(PrefKeys::LastReward, 0);
    if (lastReward < PrefKeys::LastRewardNone || lastReward >= kDays) {
        ForgetClaim(fmt::format("the last claimed day {} is not a day of the calendar", lastReward));
        lastReward = PrefKeys::LastRewardNone;
        return false;
    }
    if (lastRewardTime > now) {
        Log::Warning(
            "Daily reward: the last claim time {} is later than now (the clock was set back); "
            "the wait counts from now",
            text);
        // The elapsed time is then 0 and a full day's wait starts; a claim time left in the future
        // would stretch the wait beyond that.
        lastRewardTime = now;
        PlayerPrefs::SetString(PrefKeys::LastRewardTime, now.Format(kPattern));
        PlayerPrefs::Save();
    }
    return true;
}

bool DailyRewardManager::isRewardAvailable() {
    availableReward = 0;
    const DateTime now = DateTime::Now();
    if (!ReadStoredClaim(now)) return true;
    const hearth::TimeSpan elapsed = now - lastRewardTime;
    const double d = elapsed.TotalHours() / 24.0;
    availableReward = lastReward + 1;
    // Index 2 claimed thirty hours ago gives d = 1.25 and offers index 3. After the last index, 6,
    // the next would be 7, which wraps to 0.
    if (d >= 1 && d < 2) {
        if (availableReward >= kDays) availableReward = 0;
        return true;
    }
    // Two full days without a claim break the streak: from 48 hours on, the calendar restarts at
    // index 0.
    if (d >= 2) {
        availableReward = 0;
        StoreLastReward(PrefKeys::LastRewardNone);
        return true;
    }
    if (TimeRemainingText) TimeRemainingText->text = Countdown(elapsed.TotalSeconds());
    return false;
}

std::string DailyRewardManager::Countdown(double elapsedSeconds) {
    // After 3725 seconds, 82675 are left: 22 hours take 79200, 57 minutes take 3420 and 55 seconds
    // remain.
    const float left = 86400.0f - std::fabs(static_cast<float>(elapsedSeconds));
    const int hours = static_cast<int>(left) / 3600;
    const int minutes = static_cast<int>((left - static_cast<float>(hours) * 3600.0f) / 60.0f);
    const int seconds = static_cast<int>(left - static_cast<float>(hours) * 3600.0f - minutes * 60.0f);
    return fmt::format("{:02} H {:02} m {:02} s ", hours, minutes, seconds);
}

void DailyRewardManager::Claim() {
    // During the wait after the seventh day availableReward is 7, one past the last cell, so the
    // bounds are checked before indexing.
    if (availableReward < 0 || availableReward >= static_cast<int>(_dailyRewards.size()) ||
        !_dailyRewards[static_cast<size_t>(availableReward)])
        return;
    if (!CurrencyManager::instance) {
        Log::Error("Daily reward: there is no coin store; the claim waits");
        return;
    }
    const int amount = _dailyRewards[static_cast<size_t>(availableReward)]->rewardCount;
    // Coins and claim in one save, before the box shows anything.
    CurrencyManager::instance->AddCurrency(CurrencyManager::instance->_coinsPref, amount);
    PlayerPrefs::SetInt(PrefKeys::LastReward, availableReward);
    PlayerPrefs::SetString(PrefKeys::LastRewardTime, DateTime::Now().Format(kPattern));
    PlayerPrefs::Save();
    Log::Info("Daily reward: day {} claimed, {} coins", availableReward + 1, amount);

    if (_Rewardbox) {
        _Rewardbox->sceneObject()->SetActive(true);
        _Rewardbox->mRewardType = RewardBox::RewardType::coins;
        _Rewardbox->Cashtogive = amount;
        // The coins were added above; this marks the amount in the box as already paid.
        _Rewardbox->creditedByOpener = true;
    }
    // The claim button goes at once, so a second tap cannot claim again.
    Refresh();
}

}  // namespace Hearthline
