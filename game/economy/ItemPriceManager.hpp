#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class SceneObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

// A selling-price editor on the office PC's menu tab, one per product type:
// shows the stock and the market price, and lets the player pick the price
// with a slider and confirm it. Only a confirmed price is stored.
class ItemPriceManager : public hearth::Behaviour<ItemPriceManager> {
public:
    int ItemType = 0;
    // The slider's range, coins.
    int ItemMinValue = 1;
    int ItemMaxValue = 16;
    hearth::ui::Slider* PriceSlider = nullptr;
    // "$" and the price being chosen.
    hearth::ui::Text* PriceTxt = nullptr;
    // "$" and the market price.
    hearth::ui::Text* MarketPriceTxt = nullptr;
    // The stock when the editor opened; it does not follow sales while open.
    hearth::ui::Text* CurrentStock = nullptr;
    // For display only, and the price a new game starts with.
    int ItemMarketPrice = 8;
    // Shown only while a slider change waits to be confirmed.
    hearth::SceneObject* SetPriceBtn = nullptr;

    // Stores the market price unless a price is stored already.
    void SetDefaultItemPrices();
    // The slider moved: show its price and offer to confirm it.
    void UpdatePrice();
    // Confirms the slider's price.
    void SetValue();

    // Opens on the stored price (else the market price) with nothing to confirm.
    void OnEnable() override;
    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
