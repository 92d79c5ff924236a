#pragma once
#include "engine/ui/Sprite.hpp"

namespace Hearthline {

// A small drawn picture of each product type (0 to 12), in its own colours
// tinted by the image's colour; any other type gets a plain food box.
hearth::ui::SpriteRef ProductIcon(int productType);

}  // namespace Hearthline
