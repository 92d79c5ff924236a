#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace hearth::ui {
class Text;
}

namespace Hearthline {

// An on-screen coin counter. It listens only while active, so a counter that
// was hidden during a change shows its old number until the next change.
class CurrencyUi : public hearth::Behaviour<CurrencyUi> {
public:
    hearth::ui::Text* _coinsText = nullptr;
    bool _updatedOnce = false;

    // Shows the int under _currencyName (default 0) and logs it.
    void UpdateCoinsUi(const std::string& _currencyName);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
