#pragma once
#include <vector>

#include "game/scenes/KitchenHud.hpp"

namespace hearth {
class Scene;
}

namespace Hearthline {

class ChefManager;
class EquipmentAnimManager;
class MenuItemsManager;
class OrderQueueManager;
struct ShopSceneParts;

// What the kitchen is made of, once wired.
struct KitchenSystems {
    KitchenHud hud;
    std::vector<EquipmentAnimManager*> machines;  // by equipment number
    MenuItemsManager* menu = nullptr;
    ChefManager* chef = nullptr;
    OrderQueueManager* queue = nullptr;
};

// Gives the machines their effects, the menu board its groups and the chef
// its places, creates the order queue and builds and wires its HUD panel,
// and gives the counter the chef.
KitchenSystems WireKitchen(hearth::Scene& scene, ShopSceneParts& parts);

}  // namespace Hearthline
