/*
 * Attaches the kitchen's behaviour to objects the shop world has already built, and collects the
 * results in one KitchenSystems. The chef is wired before the queue and the counter because both
 * are handed the same chef pointer, which stays null when the shop has none. A missing menu board,
 * chef or checkout is skipped or logged and does not stop the rest.
 */
#include "game/scenes/KitchenWiring.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/kitchen/ChefManager.hpp"
#include "game/kitchen/EquipmentAnimManager.hpp"
#include "game/kitchen/MenuItemsManager.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/scenes/ShopScene.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::Transform;

void WireMachines(KitchenSystems& out, const ShopWorld& w) {
    for (const ShopMachine& m : w.machines) {
        if (!m.root) continue;
        auto* effects = m.root->AddComponent<EquipmentAnimManager>();
        effects->AnimObjects = m.AnimObjects;
        effects->Lights = m.Lights;
        effects->animator = m.animator;
        out.machines.push_back(effects);
    }
}

// Without a board out.menu stays null, so users of the result have to check it.
void WireMenu(KitchenSystems& out, const ShopWorld& w) {
    if (!w.MenuBoard) return;
    out.menu = w.MenuBoard->AddComponent<MenuItemsManager>();
    out.menu->FryerItems = w.FryerItems;
    out.menu->SoftDrinksItems = w.SoftDrinksItems;
    out.menu->StoveItems = w.StoveItems;
    out.menu->OvenItems = w.OvenItems;
    out.menu->iceCreamShakeItems = w.iceCreamShakeItems;
    out.menu->GrillerItems = w.GrillerItems;
}

void WireChef(KitchenSystems& out, const ShopWorld& w) {
    if (!w.Chef) {
        hearth::Log::Error("WireKitchen: the shop has no chef; orders are cooked but never brought");
        return;
    }
    out.chef = w.Chef->AddComponent<ChefManager>();
    out.chef->EquipsPos = w.MachinePositions;
    out.chef->idlePosition = w.ChefIdlePos;
    out.chef->deliveryPosition = w.deliveryPosition;
    out.chef->agent = w.chefAgent;
    out.chef->animator = w.chefAnimator;
    out.chef->HandTransform = w.HandTransform;
    out.chef->TrayTransForm = w.TrayHolder;
}

}  // namespace

KitchenSystems WireKitchen(Scene& scene, ShopSceneParts& parts) {
    KitchenSystems out;
    const ShopWorld& w = parts.world;
    Transform* walking = parts.hud.PlayerUiCanvas ? parts.hud.PlayerUiCanvas->transform() : nullptr;
    // With no overlay canvas the notice falls back to the walking HUD, and with neither canvas
    // both parents are null.
    Transform* overlay = parts.hud.OverlayCanvas ? parts.hud.OverlayCanvas->transform() : walking;
    out.hud = BuildKitchenHud(scene, walking, overlay);
    WireMachines(out, w);
    WireMenu(out, w);
    WireChef(out, w);
    out.queue = scene.CreateObject("OrderQueueManager")->AddComponent<OrderQueueManager>();
    // Needs WireChef to have run, or the queue would get null even in a shop with a chef.
    out.queue->chefManager = out.chef;
    // Comes last because the buttons are bound to the queue created above.
    WireKitchenHud(out.hud, *out.queue);
    // The counter sends the chef with each finished order.
    if (parts.customers.orders)
        parts.customers.orders->chefManager = out.chef;
    else
        hearth::Log::Error("WireKitchen: the shop has no checkout; orders cannot be paid");
    return out;
}

}  // namespace Hearthline
