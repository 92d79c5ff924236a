/*
 * Fills a price slider and its labels from the preference store, follows the slider while it
 * moves, and writes the chosen price back on confirmation. The price key built from ItemType links
 * these steps: SetDefaultItemPrices seeds it, OnEnable reads it and SetValue overwrites it, while
 * UpdatePrice only changes what is shown. During the tutorial, moving the slider and confirming
 * the price also pass the pointing hand on to the next control.
 */
#include "game/economy/ItemPriceManager.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {

using hearth::PlayerPrefs;

namespace {}  // namespace

void ItemPriceManager::OnEnable() {
    const std::string key = PrefKeys::ItemCrntPriceKey(ItemType);
    if (CurrentStock)
        CurrentStock->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::ItemKey(ItemType), 0));
    if (MarketPriceTxt) MarketPriceTxt->text = "$" + std::to_string(ItemMarketPrice);
    if (PriceSlider) {
        // The range goes in before the value, so the price is set against this product's limits
        // and not those already on the slider.
        PriceSlider->SetMinValue(float(ItemMinValue));
        PriceSlider->SetMaxValue(float(ItemMaxValue));
    }
    const bool stored = PlayerPrefs::HasKey(key);
    if (stored)
        hearth::Log::Debug("IfIsrunning");
    else
        hearth::Log::Debug("ElseIsrunning");
    const float price = float(stored ? PlayerPrefs::GetInt(key, 0) : ItemMarketPrice);
    if (PriceSlider) {
        PriceSlider->SetValue(price);
        // Also when the slider already sat there and so raised no change.
        if (PriceTxt) PriceTxt->text = "$" + std::to_string(static_cast<int>(PriceSlider->value()));
    }
    // Last, because a slider change that reaches UpdatePrice shows this button, and opening the
    // editor is not a change to confirm.
    if (SetPriceBtn) SetPriceBtn->SetActive(false);
}

void ItemPriceManager::SetDefaultItemPrices() {
    const std::string key = PrefKeys::ItemCrntPriceKey(ItemType);
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, ItemMarketPrice);
}

void ItemPriceManager::UpdatePrice() {
    if (PriceSlider && PriceTxt)
        PriceTxt->text = "$" + std::to_string(static_cast<int>(PriceSlider->value()));
    if (SetPriceBtn) SetPriceBtn->SetActive(true);
    if (GameManager::InTutorial()) {
        if (TutorialManager* tut = TutorialManager::instance) {
            if (tut->SliderHand) tut->SliderHand->SetActive(false);
            if (tut->SetPriceHand) tut->SetPriceHand->SetActive(true);
        }
    }
}

void ItemPriceManager::SetValue() {
    if (GameManager::InTutorial()) {
        if (TutorialManager* tut = TutorialManager::instance) {
            if (tut->CloseBtn) tut->CloseBtn->interactable = true;
            if (tut->SetPriceHand) tut->SetPriceHand->SetActive(false);
            if (tut->CloseBtnHand) tut->CloseBtnHand->SetActive(true);
        }
    }
    if (SetPriceBtn) SetPriceBtn->SetActive(false);
    if (!PriceSlider) return;
    const std::string key = PrefKeys::ItemCrntPriceKey(ItemType);
    // The cast drops the fraction just as the label does, so a slider at 7.9 shows $7 and stores
    // 7.
    PlayerPrefs::SetInt(key, static_cast<int>(PriceSlider->value()));
    hearth::Log::Debug("{}", PlayerPrefs::GetInt(key, 0));
}

void ItemPriceManager::RemapReferences(const hearth::CloneMap& map) {
    PriceSlider = map.Fix(PriceSlider);
    PriceTxt = map.Fix(PriceTxt);
    MarketPriceTxt = map.Fix(MarketPriceTxt);
    CurrentStock = map.Fix(CurrentStock);
    SetPriceBtn = map.Fix(SetPriceBtn);
}

}  // namespace Hearthline
