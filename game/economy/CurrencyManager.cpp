/*
 * Keeps balances in PlayerPrefs, not in the object, so each read sees the stored value. Additions
 * and accepted subtractions are worked out in long long and meet in WriteAndNotify, which limits
 * the result, stores it and then calls the listeners. The listener list is static and therefore
 * does not depend on which manager is alive.
 */
#include "game/economy/CurrencyManager.hpp"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"

namespace Hearthline {

using hearth::PlayerPrefs;

CurrencyManager::OnCoinsChangeEvent CurrencyManager::coinsChangedEvent;

int CurrencyManager::OnCoinsChangeEvent::Subscribe(std::function<void(const std::string&)> listener) {
    return Add(Listener(), std::move(listener));
}

// Both ways of subscribing end here, with either handler or fn left empty. Tokens count up and are
// not reused after an unsubscribe.
int CurrencyManager::OnCoinsChangeEvent::Add(Listener handler, std::function<void(const std::string&)> fn) {
    int token = nextToken_++;
    entries_.push_back({token, std::move(handler), std::move(fn)});
    return token;
}

void CurrencyManager::OnCoinsChangeEvent::Unsubscribe(int token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void CurrencyManager::OnCoinsChangeEvent::Remove(const Listener& handler) {
    // Entries made from a callable have an empty handler and are passed over; they can be removed
    // only by token.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&handler](const Entry& e) { return e.handler && e.handler == handler; });
    if (it != entries_.end()) entries_.erase(it);
}

void CurrencyManager::OnCoinsChangeEvent::Invoke(const std::string& _currencyName) const {
    // A listener removed during the round is still called from the copy, so its target must
    // outlive the round. One added during it waits for the next change.
    const auto snapshot = entries_;
    for (const auto& e : snapshot) {
        if (e.handler)
            e.handler(_currencyName);
        else if (e.fn)
            e.fn(_currencyName);
    }
}

void CurrencyManager::Awake() {
    if (!Publish()) {
        hearth::Destroy(sceneObject());
    } else {
        hearth::DontDestroyOnLoad(sceneObject());
        state_.Set([this](nlohmann::ordered_json& state) { state["CurrencyManager.coins"] = GetCoins(); });
    }
    // Runs in a duplicate too: a scene that carries one still seeds a fresh store.
    // A balance already there is the player's, marker or not: it is never reset.
    if (!PlayerPrefs::HasKey(PrefKeys::FirstTimeUpdate)) {
        if (!PlayerPrefs::HasKey(_coinsPref)) PlayerPrefs::SetInt(_coinsPref, _CoinDefaultValue);
        PlayerPrefs::SetInt(PrefKeys::FirstTimeUpdate, 1);
    }
}

void CurrencyManager::OnDestroy() {
    Unpublish();
}

void CurrencyManager::AddCoins(int _coins) {
    AddCurrency(_coinsPref, _coins);
}
void CurrencyManager::SubtractCoins(int _coins) {
    SubtractCurrency(_coinsPref, _coins);
}

int CurrencyManager::GetCoins() const {
    return PlayerPrefs::GetInt(_coinsPref, _CoinDefaultValue);
}

// A key not yet stored reads as the coin balance: with 50 coins, adding 10 to such a key stores
// 60.
int CurrencyManager::ReadValue(const std::string& _pref) const {
    int balance = GetCoins();
    return PlayerPrefs::GetInt(_pref, balance);
}

void CurrencyManager::AddCurrency(const std::string& _pref, int _value) {
    WriteAndNotify(_pref, static_cast<long long>(ReadValue(_pref)) + _value);
}

void CurrencyManager::SubtractCurrency(const std::string& _pref, int _value) {
    long long result = static_cast<long long>(ReadValue(_pref)) - _value;
    // Spending everything is allowed: 30 minus 30 stores 0, while 30 minus 31 is refused. The
    // caller gets no result, so it has to compare with GetCoins beforehand.
    if (result < 0) {
        hearth::Log::Debug("'dont have enough coins");
        return;
    }
    WriteAndNotify(_pref, result);
}

void CurrencyManager::WriteAndNotify(const std::string& _pref, long long value) {
    // A wrapped sum would turn a rich balance negative (or a debt into riches).
    if (value > INT_MAX || value < INT_MIN) {
        // For example, 2147483640 plus 100 is held at 2147483647.
        long long held = std::clamp<long long>(value, INT_MIN, INT_MAX);
        hearth::Log::Warning("{} would leave the int range ({}); kept at {}", _pref, value, held);
        value = held;
    }
    PlayerPrefs::SetInt(_pref, static_cast<int>(value));
    if (!coinsChangedEvent.empty()) coinsChangedEvent.Invoke(_pref);
}

}  // namespace Hearthline
