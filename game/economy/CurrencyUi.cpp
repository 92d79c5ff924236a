#include "game/economy/CurrencyUi.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyManager.hpp"

namespace Hearthline {

void CurrencyUi::OnEnable() {
    CurrencyManager::coinsChangedEvent.Subscribe(this, &CurrencyUi::UpdateCoinsUi);
    // A counter shown again after a change it missed (the HUD is hidden at the
    // counter while payments land) would otherwise show a stale balance.
    if (_updatedOnce && CurrencyManager::instance) UpdateCoinsUi(CurrencyManager::instance->_coinsPref);
}

void CurrencyUi::OnDisable() {
    CurrencyManager::coinsChangedEvent.Unsubscribe(this, &CurrencyUi::UpdateCoinsUi);
}

void CurrencyUi::Start() {
    if (_updatedOnce) return;
    if (!CurrencyManager::instance) {
        hearth::Log::Error("CurrencyUi on '{}' found no coin store to read", name());
        return;
    }
    UpdateCoinsUi(CurrencyManager::instance->_coinsPref);
}

void CurrencyUi::UpdateCoinsUi(const std::string& _currencyName) {
    if (!_coinsText) return;
    int value = hearth::PlayerPrefs::GetInt(_currencyName, 0);
    _coinsText->text = std::to_string(value);
    _updatedOnce = true;
    hearth::Log::Debug("{}", value);
}

void CurrencyUi::RemapReferences(const hearth::CloneMap& map) {
    _coinsText = map.Fix(_coinsText);
}

}  // namespace Hearthline
