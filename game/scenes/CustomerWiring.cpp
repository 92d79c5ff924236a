/*
 * Assembles the customer side of the shop: movement agents on the templates, then pools, seating,
 * spawner and finally the checkout with its OrderManager. The order follows the dependencies, as
 * later systems are handed pointers to earlier ones: the spawner takes the pooler, and
 * OrderManager takes the spawner. Positions and props come from ShopWorld, and the created systems
 * are returned together.
 */
#include "game/scenes/CustomerWiring.hpp"

#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/customers/SittingManager.hpp"
#include "game/scenes/ShopHud.hpp"
#include "game/scenes/ShopWorld.hpp"
#include "game/shop/GameManager.hpp"

namespace Hearthline {

using hearth::Scene;
using hearth::SceneObject;

namespace {

Alpha_ObjectPooler* BuildPools(Scene& scene, const ShopWorld& world) {
    auto* pooler = scene.CreateObject("ObjectPooler")->AddComponent<Alpha_ObjectPooler>();
    pooler->Objects.resize(3);
    pooler->Objects[0].objType = Alpha_ObjectPooler::ObjTypes::Customer;
    // Each look twice, the second round in the other order: the pool starts
    // with a varied crowd, and only clones made beyond it repeat the first look.
    std::vector<SceneObject*> looks;
    for (const ShopCustomer& c : world.customerTemplates)
        if (c.root) looks.push_back(c.root);
    auto& templates = pooler->Objects[0].Templates;
    templates = looks;
    // For looks A, B, C the list becomes A, B, C, C, B, A. The range is read from looks because
    // insert must not be given iterators into the vector it is growing.
    templates.insert(templates.end(), looks.rbegin(), looks.rend());
    pooler->Objects[1].objType = Alpha_ObjectPooler::ObjTypes::Bag;
    // Without a bag template the pool still exists with its type, but its template list stays
    // empty; the tray pool below works alike.
    if (world.BagTemplate) pooler->Objects[1].Templates.push_back(world.BagTemplate);
    pooler->Objects[2].objType = Alpha_ObjectPooler::ObjTypes::Tray;
    if (world.TrayTemplate) pooler->Objects[2].Templates.push_back(world.TrayTemplate);
    return pooler;
}

void GiveAgents(const ShopWorld& world) {
    for (const ShopCustomer& c : world.customerTemplates) {
        if (!c.root) continue;
        auto* agent = c.root->GetComponent<CustomerMovement>();
        // An agent already on the template is reused, so a template never gets a second one from
        // here.
        if (!agent) agent = c.root->AddComponent<CustomerMovement>();
        agent->navAgent = c.navAgent;
        agent->animator = c.animator;
        agent->HandTransform = c.HandTransform;
        agent->CreditCardTransform = c.CreditCardTransform;
        agent->BagTransform = c.BagTransform;
        agent->TrayTransform = c.TrayTransform;
        agent->CreditCard = c.CreditCard;
        agent->HandBurger = c.HandBurger;
    }
}

}  // namespace

CustomerSystems WireCustomers(Scene& scene, const ShopWorld& world, const ShopHud& hud, GameManager* game) {
    CustomerSystems out;
    // Comes before the pools are built, so each template already carries its agent and references
    // when the pooler receives it.
    GiveAgents(world);
    out.pooler = BuildPools(scene, world);

    out.seating = scene.CreateObject("SittingManager")->AddComponent<SittingManager>();
    out.seating->SittingPositions = world.SittingPositions;
    out.seating->TrayPositions = world.TrayPositions;

    out.spawner = scene.CreateObject("CustomerSpawner")->AddComponent<CustomerSpawner>();
    out.spawner->ObjectPooler = out.pooler;
    out.spawner->queuePositions = world.queuePositions;
    out.spawner->secondQueuePositions = world.secondQueuePositions;
    out.spawner->spawnPoints = world.spawnPoints;
    // Without a GameManager everything else is still wired.
    if (game) game->Cspawner = out.spawner;

    out.checkout = BuildCheckoutHud(scene);
    OrderManager* om = scene.CreateObject("OrderManager")->AddComponent<OrderManager>();
    out.orders = om;
    om->CheckOutCamera = world.CheckOutCamera;
    om->PlayerUiCanvas = hud.PlayerUiCanvas;
    om->FakeBillingScreen = world.FakeBillingScreen;
    om->CustSpawner = out.spawner;
    om->CreditCardPos1 = world.CreditCardPos1;
    om->CreditCardPos2 = world.CreditCardPos2;
    om->ShopingBagPos = world.ShopingBagPos;
    om->playerStandPos = world.playerStandPos;
    // Needs the finished OrderManager, since the button callbacks store its address.
    WireCheckoutHud(out.checkout, hud.StartChatCusBtn, *om);
    return out;
}

}  // namespace Hearthline
