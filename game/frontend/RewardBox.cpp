/*
 * Plays the reward reveal as a coroutine started on each enable: RevealCo picks the card and
 * preference key for the reward type, then CountUpCo animates the amount and pays it through
 * Credit. OkBtn stays hidden until the payment is saved, so the button can't close the box
 * earlier.
 */
#include "game/frontend/RewardBox.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {
namespace {

using hearth::PlayerPrefs;

void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void SetText(hearth::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

// The step shrinks as the end nears and never exceeds what is left, so the count lands exactly on
// the amount. For 250 it goes by 20 up to 160, by 10 up to 240, then by 1. At 0 left it still
// returns 1, which ends the caller's loop.
int RewardBox::CountStep(int remaining) {
    if (remaining > 5000) return 1000;
    if (remaining > 2000) return 500;
    if (remaining > 1000) return 100;
    if (remaining > 500) return 50;
    if (remaining > 100) return 20;
    if (remaining > 10) return 10;
    return 1;
}

void RewardBox::Awake() {
    state_.Set([this](nlohmann::ordered_json& state) {
        state["RewardBox.shown"] = sceneObject()->activeInHierarchy();
        state["RewardBox.Cashtogive"] = Cashtogive;
        state["RewardBox.count"] = cardsFoundText ? cardsFoundText->text : "";
    });
}

void RewardBox::OnEnable() {
    StartSequence(RevealCo());
}

void RewardBox::OK() {
    Rewarded = true;
    sceneObject()->SetActive(false);
}

hearth::Sequence RewardBox::RevealCo() {
    Show(OkBtn, false);
    Show(CharacterCard, false);
    Show(CoinsCard, false);
    co_await hearth::EndOfFrame{};
    // A negative amount would skip the count and then be subtracted from the balance by Credit.
    if (Cashtogive < 0) {
        hearth::Log::Warning("RewardBox: a reward of {} cannot be given; shown as 0", Cashtogive);
        Cashtogive = 0;
    }
    SetText(cardsFoundText, "");
    switch (mRewardType) {
        case RewardType::coins:
            Show(CoinsCard, true);
            co_await CountUpCo(PrefKeys::Coins, true);
            break;
        case RewardType::Gem:
            Show(XpCard, true);
            co_await CountUpCo(PrefKeys::Crystals, true);
            break;
        // Experience shares XpCard with gems but shows no total and no highlight.
        case RewardType::xp:
            Show(XpCard, true);
            co_await CountUpCo(PrefKeys::Xp, false);
            break;
    }
}

int RewardBox::StartTotal(const std::string& key) const {
    int now = PlayerPrefs::GetInt(key, 0);
    // If the opener has already added 200 to reach 700, the display starts at 500 and ends at the
    // real balance.
    return creditedByOpener ? std::max(0, now - Cashtogive) : now;
}

void RewardBox::Credit(const std::string& key, int start) {
    if (creditedByOpener) return;
    // Coins go through CurrencyManager when there is one; other kinds, or coins without it, are
    // written straight to preferences.
    if (key == PrefKeys::Coins && CurrencyManager::instance)
        CurrencyManager::instance->AddCurrency(key, Cashtogive);
    else
        PlayerPrefs::SetInt(key, start + Cashtogive);
    PlayerPrefs::Save();
}

hearth::Sequence RewardBox::CountUpCo(const std::string& key, bool showTotal) {
    hearth::SceneObject* count = cardsFoundText ? cardsFoundText->sceneObject() : nullptr;
    Show(count, false);
    const int start = StartTotal(key);
    if (showTotal) SetText(TotalCashText, std::to_string(start));
    co_await hearth::WaitForSeconds(0.1);
    Show(count, true);
    co_await hearth::WaitForSeconds(0.1);
    // The wide counter lets k step one past the largest int without overflowing. An amount of 0
    // still shows "0" once.
    for (long long k = 0; k <= Cashtogive;) {
        SetText(cardsFoundText, std::to_string(k));
        k += CountStep(static_cast<int>(Cashtogive - k));
        co_await hearth::WaitForSeconds(0.01);
    }
    if (showTotal) {
        Show(highlightCash, true);
        co_await hearth::WaitForSeconds(1.2);
        if (highlightCash) {
            SetText(TotalCashText2, "+" + std::to_string(Cashtogive));
            Show(highlightCash, false);
        }
        SetText(TotalCashText, std::to_string(static_cast<long long>(start) + Cashtogive));
    }
    Credit(key, start);
    co_await hearth::WaitForSeconds(0.1);
    Show(OkBtn, true);
}

}  // namespace Hearthline
