/*
 * Draws a prize, turns the wheel to it and pays it out. OnEnable turns the prize list into the
 * segment pictures, the whole-degree step and the weighted index list, so it has to run before
 * Spin can draw. Spin settles payment, turns and prize up front and starts SpinCo, which moves the
 * wheel frame by frame and calls GiveReward once it rests. The spinning flag is up for the whole
 * turn and blocks a second spin.
 */
#include "game/frontend/SpinWheel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyManager.hpp"

namespace Hearthline {
namespace {

using hearth::Log;
using hearth::PlayerPrefs;

std::string ResultLabel(const QM_Reward& p) {
    return (p.addValue ? std::to_string(p.value) + " " : std::string()) + p._name;
}

}  // namespace

std::string SpinWheel::SegmentLabel(const QM_Reward& p) {
    return (p.addValue ? std::to_string(p.value) + " " : std::string(" ")) + p._name;
}

void SpinWheel::Awake() {
    state_.Set([this](nlohmann::ordered_json& state) {
        state["SpinWheel.spinning"] = spinning;
        state["SpinWheel.angle"] = angle_;
        state["SpinWheel.itemNumber"] = itemNumber;
        state["SpinWheel.lastPrize"] = lastPrize_;
    });
}

void SpinWheel::OnEnable() {
    for (size_t i = 0; i < prize.size(); ++i) {
        if (i < _rewardSprites.size() && _rewardSprites[i]) _rewardSprites[i]->sprite = prize[i]._sp;
        if (i < _rewardTexts.size() && _rewardTexts[i]) _rewardTexts[i]->text = SegmentLabel(prize[i]);
    }
    // Closing the panel mid-spin is refused, so a spin only ends here with the scene.
    spinning = false;
    anglePerItem = prize.empty() ? 0 : 360 / static_cast<int>(prize.size());
    _probabilityList.clear();
    // Priorities 1, 3 and 0 give the list 0, 1, 1, 1: prize 1 comes up three times in four and
    // prize 2 cannot be drawn. A negative priority adds nothing either.
    for (size_t i = 0; i < prize.size(); ++i)
        for (int n = 0; n < prize[i].priority; ++n) _probabilityList.push_back(static_cast<int>(i));
}

int SpinWheel::DrawPrize() const {
    if (_probabilityList.empty()) return -1;
    // The upper bound is exclusive, so j stays a valid index.
    const int j = hearth::Random::Range(0, static_cast<int>(_probabilityList.size()));
    return _probabilityList[static_cast<size_t>(j)];
}

void SpinWheel::Spin(int paid) {
    if (spinning) return;
    // Checked ahead of payment, so no coins are taken for a spin that has nothing to draw.
    if (_probabilityList.empty()) {
        Log::Error("SpinWheel: no prize can be drawn (no prize with a positive priority); no spin");
        return;
    }
    if (paid == 1) {
        CurrencyManager* coins = CurrencyManager::instance;
        if (!coins || coins->GetCoins() < kSpinPrice) {
            Log::Warning("SpinWheel: a paid spin needs {} coins; no spin", kSpinPrice);
            return;
        }
        coins->SubtractCurrency(coins->_coinsPref, kSpinPrice);
    }
    randomTime = hearth::Random::Range(3, 9);
    itemNumber = DrawPrize();
    Log::Debug("Number: {}", itemNumber);
    const float duration = static_cast<float>(randomTime) * 1.5f;
    // With 8 prizes, prize 3 and 5 turns: 45 * 3 + 5 * 360 = 1935 degrees over 7.5 seconds, which
    // comes to rest at 135.
    const float target = static_cast<float>(anglePerItem * itemNumber + randomTime * 360);
    spinning = true;
    StartSequence(SpinCo(duration, target));
}

void SpinWheel::SetAngle(float degrees) {
    angle_ = degrees;
    transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

hearth::Sequence SpinWheel::SpinCo(float duration, float target) {
    spinning = true;
    float timer = 0;
    // Whole turns from earlier spins do not count: the wheel starts where it shows.
    const float start = std::fmod(angle_, 360.0f);
    // After resting at 1935, the wheel starts its next spin from 135; a target of 1125 then means
    // 990 degrees of travel. The shortest target is 1080 and start stays below 360, so the travel
    // is more than two full turns forward.
    const float travel = target - start;
    const int c =
        animationCurves.empty() ? -1 : hearth::Random::Range(0, static_cast<int>(animationCurves.size()));
    Log::Debug("Animation Curve No. : {}", c);
    while (timer < duration) {
        const float t = timer / duration;
        const float eased = c >= 0 ? animationCurves[static_cast<size_t>(c)](t) : t;
        SetAngle(travel * eased + start);
        timer += hearth::Time::deltaTime;
        co_await hearth::NextFrame{};
    }
    // The last frame rarely lands on duration exactly, so the final angle is set outright,
    // whatever the curve gave.
    SetAngle(travel + start);
    spinning = false;
    GiveReward();
}

void SpinWheel::GiveReward() {
    if (itemNumber < 0 || itemNumber >= static_cast<int>(prize.size())) return;
    const QM_Reward& p = prize[static_cast<size_t>(itemNumber)];
    CurrencyManager* coins = CurrencyManager::instance;
    int now = 0;
    if (coins && p.prefsValue == coins->_coinsPref) {
        // Coins always add, through the coin store so every counter hears of it.
        coins->AddCurrency(p.prefsValue, p.value);
        now = coins->GetCoins();
    } else {
        // Without addValue the stored number is replaced, not added to. The sum is taken in 64
        // bits and clamped: 2147483600 + 100 is stored as 2147483647.
        const long long old = p.addValue ? PlayerPrefs::GetInt(p.prefsValue, 0) : 0;
        now = static_cast<int>(std::clamp<long long>(old + p.value, INT32_MIN, INT32_MAX));
        PlayerPrefs::SetInt(p.prefsValue, now);
    }
    // On disk before the panel tells the player.
    PlayerPrefs::Save();
    Log::Debug("Prize {} : {}", p.prefsValue, now);
    lastPrize_ = ResultLabel(p);
    if (rewardPanelsprite) rewardPanelsprite->sprite = p._sp;
    if (rewardPaneltext) rewardPaneltext->text = lastPrize_;
    if (rewardPanel) rewardPanel->SetActive(true);
}

}  // namespace Hearthline
