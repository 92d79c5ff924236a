#pragma once
#include <string>
#include <vector>

#include "engine/ui/Sprite.hpp"

// The front end's pictures, drawn by code in the shop's warm toy style: the
// backdrops of the splash, the menu and the loading panels, the logo, the
// prize wheel and its pointer, the menu's icons, the prizes and the house
// ads' banners.
namespace Hearthline::MenuArt {

hearth::ui::SpriteRef SplashBackdrop();
// A street corner with the diner under a sunny sky.
hearth::ui::SpriteRef MenuBackdrop();
// The loading panels' pictures, one of them drawn at random each time.
std::vector<hearth::ui::SpriteRef> LoadingBackdrops();
// The game's name on a ribbon over a burger badge.
hearth::ui::SpriteRef Logo();

// The wheel's face: `segments` slices in alternating colours, a rim with
// bulbs. Slice i is centred i segments clockwise from the top.
hearth::ui::SpriteRef WheelFace(int segments, int anglePerItem);
hearth::ui::SpriteRef WheelHub();
hearth::ui::SpriteRef WheelPointer();
// A glow of rays behind a prize.
hearth::ui::SpriteRef Rays();

// Menu icons.
hearth::ui::SpriteRef Calendar();
hearth::ui::SpriteRef WheelIcon();
hearth::ui::SpriteRef MoreGames();
hearth::ui::SpriteRef Star();
hearth::ui::SpriteRef Lock();
hearth::ui::SpriteRef Tick();
hearth::ui::SpriteRef Arrow();  // points right

// A prize picture by its authored name: coins, coinStack, coinBag, chest, star.
hearth::ui::SpriteRef Prize(const std::string& art);
// A house ad's banner by its authored name: pancakes, noodles, juice, cupcake.
hearth::ui::SpriteRef Banner(const std::string& art, glm::vec4 accent);

}  // namespace Hearthline::MenuArt
