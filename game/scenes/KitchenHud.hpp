#pragma once
#include <vector>

namespace hearth {
class Scene;
class SceneObject;
class Transform;
class TweenAnimation;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class ChefManager;
class EquipmentAnimManager;
class MenuItemsManager;
class OrderQueueManager;
struct ShopSceneParts;

// The kitchen's part of the HUD: the order panel under the top-right
// buttons with the cooking countdown and the two speed-ups, and the
// order-ready notice, which shows over every view. Names are listed in
// docs/automation.md.
struct KitchenHud {
    hearth::SceneObject* DeliveryPanel = nullptr;
    hearth::TweenAnimation* PanelAnim = nullptr;
    hearth::ui::Text* RemainingTime = nullptr;
    hearth::ui::Button* SpeedUpWithCoinBtn = nullptr;
    hearth::ui::Button* SpeedDeliveryRewardBtn = nullptr;
    hearth::SceneObject* DeliveryNotifier = nullptr;
};

// The panel goes under panelParent (the walking HUD), the notice under
// noticeParent (the overlay); both start hidden.
KitchenHud BuildKitchenHud(hearth::Scene& scene, hearth::Transform* panelParent,
                           hearth::Transform* noticeParent);

// What the kitchen is made of, once wired.
struct KitchenSystems {
    KitchenHud hud;
    std::vector<EquipmentAnimManager*> machines;  // by equipment number
    MenuItemsManager* menu = nullptr;
    ChefManager* chef = nullptr;
    OrderQueueManager* queue = nullptr;
};

// Gives the machines their effects, the menu board its groups and the chef
// its places, creates the order queue with its HUD, and binds the checkout's
// payment buttons (check-out, take card, keypad OK) to the counter.
KitchenSystems WireKitchen(hearth::Scene& scene, ShopSceneParts& parts);

}  // namespace Hearthline
