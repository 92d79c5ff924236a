#pragma once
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

class OrderQueueManager;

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

// Hands the order queue its panel, countdown and notice, and binds the two
// speed-up buttons.
void WireKitchenHud(const KitchenHud& hud, OrderQueueManager& queue);

}  // namespace Hearthline
