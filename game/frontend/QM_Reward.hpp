#pragma once
#include <string>

#include "engine/ui/Sprite.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {

// One prize of the wheel (authored in content/prizes.json).
struct QM_Reward {
    // Label; with addValue the amount is shown before it.
    std::string _name;
    int value = 0;
    hearth::ui::SpriteRef _sp;
    // Add value to the stored amount (true) or store value as it is.
    bool addValue = true;
    // The key that receives the prize; the coin balance by default.
    std::string prefsValue = PrefKeys::Coins;
    // Draw weight; 0 or less is never drawn.
    int priority = 100;
};

}  // namespace Hearthline
