#pragma once
#include "game/scenes/CheckoutHud.hpp"

namespace hearth {
class Scene;
}

namespace Hearthline {

class Alpha_ObjectPooler;
class CustomerSpawner;
class GameManager;
class OrderManager;
class SittingManager;
struct ShopHud;
struct ShopWorld;

// What the customer side of the shop is made of, once wired.
struct CustomerSystems {
    Alpha_ObjectPooler* pooler = nullptr;
    SittingManager* seating = nullptr;
    CustomerSpawner* spawner = nullptr;
    OrderManager* orders = nullptr;
    CheckoutHud checkout;
};

// Creates the pools of customers, bags and trays, the chairs, the spawner
// and the counter in the shop scene, gives every customer template its
// agent, wires them to the world and the game manager, and builds and wires
// the checkout screen (the HUD's chat button opens it).
CustomerSystems WireCustomers(hearth::Scene& scene, const ShopWorld& world, const ShopHud& hud,
                              GameManager* game);

}  // namespace Hearthline
