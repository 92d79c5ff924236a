#pragma once
#include <string>

#include "engine/ui/Sprite.hpp"

namespace Hearthline {

// One queued stock delivery: one purchased pack. Built from a product card
// by copying its values, never changed afterwards.
class deliveryData {
public:
    // The product's name, shown on the delivery panel.
    std::string name;
    // The stock key is "Item" + this number.
    int productType = 0;
    // The product's picture, shown on the delivery panel.
    hearth::ui::SpriteRef Avatar;
    // Full countdown in seconds (never the time left).
    int dTime = 0;
    // Units added to stock on arrival.
    int StockToAdd = 0;
};

}  // namespace Hearthline
