#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/render/Material.hpp"

namespace hearth {
class Animator;
class BoxCollider;
class Camera;
class CharacterController;
class Light;
class NavMeshAgent;
class Outlinable;
class Scene;
class SceneObject;
class Skybox;
class Transform;
class TweenAnimation;
class VirtualCamera;
}  // namespace hearth

namespace Hearthline {

// One kitchen machine: its root (shown or hidden by its licence), the parts
// its working animation moves and the lamps that glow while it works.
struct ShopMachine {
    hearth::SceneObject* root = nullptr;
    std::vector<hearth::TweenAnimation*> AnimObjects;  // stopped at their start
    std::vector<hearth::SceneObject*> Lights;          // inactive
    hearth::Animator* animator = nullptr;              // machine controller: "Start", "Reset"
};

// The body parts of one customer template that the customer agent and the
// checkout use; the pool's clones carry copies of the same parts.
struct ShopCustomer {
    hearth::SceneObject* root = nullptr;  // tag "Customer", inactive
    hearth::Animator* animator = nullptr;
    hearth::NavMeshAgent* navAgent = nullptr;
    hearth::Transform* HandTransform = nullptr;
    hearth::Transform* CreditCardTransform = nullptr;
    hearth::Transform* BagTransform = nullptr;
    hearth::Transform* TrayTransform = nullptr;
    hearth::SceneObject* CreditCard = nullptr;  // inactive
    hearth::SceneObject* HandBurger = nullptr;  // inactive
};

// Everything of the shop scene that later code refers to. Places are root
// objects (or children of roots at the origin), so their local position is
// their world position.
struct ShopWorld {
    // Street
    std::vector<hearth::Transform*> spawnPoints;

    // Entrance
    hearth::SceneObject* Doorway = nullptr;  // trigger volume of the doors
    hearth::BoxCollider* DoorwayTrigger = nullptr;
    hearth::SceneObject* DoorLeft = nullptr;   // hinge: local Euler Y +140 opens it
    hearth::SceneObject* DoorRight = nullptr;  // hinge: local Euler Y -140 opens it
    hearth::BoxCollider* boxCol = nullptr;     // solid, spans the doorway

    // Open/closed sign
    hearth::SceneObject* SignBoard = nullptr;
    hearth::Material* BoardMat = nullptr;  // the face's material, switched between the two below
    hearth::Material SignOpen;
    hearth::Material SignClose;
    hearth::SceneObject* OfficeDoors = nullptr;  // the sign's trigger volume object
    hearth::BoxCollider* TriggerCol = nullptr;
    hearth::Outlinable* SignBoardOutline = nullptr;

    // Cash counter
    hearth::SceneObject* Counter = nullptr;
    hearth::SceneObject* Register = nullptr;
    hearth::SceneObject* FakeBillingScreen = nullptr;
    hearth::SceneObject* CashCounter = nullptr;  // trigger volume on the player's side
    hearth::Transform* playerStandPos = nullptr;
    hearth::Transform* CreditCardPos1 = nullptr;
    hearth::Transform* CreditCardPos2 = nullptr;
    hearth::Transform* ShopingBagPos = nullptr;
    hearth::Transform* deliveryPosition = nullptr;  // where the chef hands an order over
    hearth::Outlinable* CheckoutOutline = nullptr;

    // Queues: index 0 of queuePositions is the counter place, of
    // secondQueuePositions the pick-up place.
    std::vector<hearth::Transform*> queuePositions;
    std::vector<hearth::Transform*> secondQueuePositions;

    // Kitchen, machines in equipment-number order
    std::vector<hearth::SceneObject*> KitchenEquips;
    std::vector<ShopMachine> machines;
    std::vector<hearth::Transform*> MachinePositions;  // the chef's spot at each machine
    hearth::Transform* ChefIdlePos = nullptr;
    hearth::SceneObject* Kitchen = nullptr;  // trigger volume
    hearth::SceneObject* Chef = nullptr;
    hearth::Animator* chefAnimator = nullptr;
    hearth::NavMeshAgent* chefAgent = nullptr;
    hearth::Transform* HandTransform = nullptr;  // the chef's bag holder
    hearth::Transform* TrayHolder = nullptr;     // the chef's tray holder

    // Menu board, one group per machine (inactive items)
    hearth::SceneObject* MenuBoard = nullptr;
    std::vector<hearth::SceneObject*> FryerItems;
    std::vector<hearth::SceneObject*> SoftDrinksItems;
    std::vector<hearth::SceneObject*> StoveItems;
    std::vector<hearth::SceneObject*> OvenItems;
    std::vector<hearth::SceneObject*> iceCreamShakeItems;
    std::vector<hearth::SceneObject*> GrillerItems;

    // Dining: chair i belongs with tray place i
    std::vector<hearth::Transform*> SittingPositions;
    std::vector<hearth::Transform*> TrayPositions;

    // Office
    hearth::SceneObject* Pc = nullptr;
    hearth::SceneObject* PcTrigger = nullptr;  // trigger volume tagged "PC"
    hearth::Outlinable* PcOutiline = nullptr;

    // Cameras
    hearth::Camera* FollowCamera = nullptr;
    hearth::VirtualCamera* PcCamera = nullptr;      // inactive
    hearth::SceneObject* CheckOutCamera = nullptr;  // inactive, carries a VirtualCamera

    // Player
    hearth::SceneObject* Player = nullptr;
    hearth::CharacterController* crntPlayer = nullptr;
    hearth::Animator* playerAnimator = nullptr;
    hearth::Transform* PlayerSpawnPoint = nullptr;

    // Pool templates, all inactive
    std::vector<ShopCustomer> customerTemplates;
    hearth::SceneObject* BagTemplate = nullptr;
    hearth::SceneObject* TrayTemplate = nullptr;

    // Light, sky and walking
    hearth::Light* Sun = nullptr;
    hearth::Skybox* Sky = nullptr;  // its material carries "_Tint"
    bool navMeshBuilt = false;
};

// The authored layout, or an empty object (with an error line) when the file
// is missing or not valid JSON.
nlohmann::ordered_json LoadShopLayout();
nlohmann::ordered_json LoadShopLayout(const std::string& path);

// Creates the whole shop in scene from the layout, builds the scene's
// navigation mesh and returns the objects later code wires. Missing or
// malformed layout values are logged and replaced by neutral defaults.
ShopWorld BuildShopWorld(hearth::Scene& scene, const nlohmann::ordered_json& layout);

// Development scene 98 "ShopPreview": the world alone, no game components.
inline constexpr int kShopPreviewScene = 98;
void RegisterShopPreviewScene();

}  // namespace Hearthline
