#pragma once
#include "game/scenes/CustomerWiring.hpp"
#include "game/scenes/PcHud.hpp"
#include "game/scenes/ShopHud.hpp"
#include "game/scenes/ShopWorld.hpp"

namespace hearth {
class SceneBuild;
}

namespace Hearthline {

class GameManager;
class GameUIManager;
class SoundsManager;

inline constexpr int kShopSceneIndex = 2;

// What the shop scene's builder steps share, so each subsystem's wiring can
// reach the world, the HUD and the managers it hooks into.
struct ShopSceneParts {
    ShopWorld world;
    ShopHud hud;
    GameManager* game = nullptr;
    GameUIManager* ui = nullptr;
    SoundsManager* sounds = nullptr;
    CustomerSystems customers;
    // The office PC's store and the stock deliveries.
    PcHud pc;
};

// The shop: the 3D world, the HUD, the coin store (unless one lives already),
// the sound board and the game components, wired together, in steps so that
// loading shows progress.
void BuildShopScene(hearth::SceneBuild& build);
// Scene 2 "Shop", and the shop's script commands.
void RegisterShopScene();

}  // namespace Hearthline
