#pragma once
#include "engine/ui/Sprite.hpp"

// Pictures of the office PC's screens and the stock delivery panel, drawn by
// code in the HUD's style.
namespace Hearthline::PcArt {

// Each kitchen machine by its equipment number; any other number a plain box.
hearth::ui::SpriteRef Machine(int machine);
hearth::ui::SpriteRef Lock();
hearth::ui::SpriteRef Cart();
hearth::ui::SpriteRef Truck();
hearth::ui::SpriteRef Check();
hearth::ui::SpriteRef Clock();
hearth::ui::SpriteRef Trash();

}  // namespace Hearthline::PcArt
