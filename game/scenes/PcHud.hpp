#pragma once
#include <vector>

namespace hearth {
class Scene;
class SceneObject;
class TweenAnimation;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class DeliveryManager;
class EquipmentDetails;
class EquipmentManager;
class ItemPriceManager;
class ProductDetails;
class StoreManager;
struct ShopHud;
struct ShopSceneParts;

// The office PC's store screen, laid out in code inside the PC window on the
// 1920x1080 reference canvas, and the HUD's stock delivery panel. Cards and
// editors are built from the product catalogue, one per product type, and
// named by it (docs/automation.md lists the names).
struct PcHud {
    // The tab buttons' faces (each carries its button) and their pages.
    hearth::ui::Image* StoreBtn = nullptr;
    hearth::ui::Image* EquipmentBtn = nullptr;
    hearth::ui::Image* MenuButton = nullptr;
    hearth::SceneObject* StoreCollection = nullptr;
    hearth::SceneObject* EquipmentCollection = nullptr;
    hearth::SceneObject* MenuCollection = nullptr;

    // The stock tab: a card per product type and the cart under them.
    std::vector<ProductDetails*> cards;
    std::vector<hearth::ui::Button*> addButtons;
    hearth::ui::Text* TotalItemsInCartTxt = nullptr;
    hearth::ui::Text* TotalItemsPriceTxt = nullptr;
    hearth::ui::Button* ClearCartBtn = nullptr;
    hearth::ui::Button* BuyBtn = nullptr;

    // The equipment tab: a licence card per machine.
    EquipmentManager* equipment = nullptr;
    std::vector<EquipmentDetails*> licences;
    std::vector<hearth::ui::Button*> buyButtons;

    // The menu tab: a price editor per product type.
    std::vector<ItemPriceManager*> editors;
    std::vector<hearth::ui::Slider*> sliders;
    std::vector<hearth::ui::Button*> setPriceButtons;

    StoreManager* store = nullptr;

    // The walking HUD's panel of the pack on its way, and the arrival notice.
    hearth::SceneObject* StockDeliveryPanel = nullptr;
    hearth::TweenAnimation* PanelAnim = nullptr;
    hearth::ui::Image* StockDeliveryAvatar = nullptr;
    hearth::ui::Text* StockDeliveryName = nullptr;
    hearth::ui::Text* StockDeliveryTime = nullptr;
    hearth::ui::Button* DeliveryCoinBtn = nullptr;
    hearth::ui::Button* DeliveryAdBtn = nullptr;
    hearth::SceneObject* StockDeliveryNotifier = nullptr;
    DeliveryManager* delivery = nullptr;
};

// Fills the HUD's PC window with the store's tabs, cards, editors and cart,
// and adds the delivery panel to the walking HUD; the components come with
// their authored values.
PcHud BuildPcHud(hearth::Scene& scene, const ShopHud& hud);

// Creates the delivery manager, hands every component its references (the
// store, the kitchen's menu board, the PC's close button) and binds every
// button of the PC screen and the delivery panel.
void WirePcHud(hearth::Scene& scene, PcHud& pc, ShopSceneParts& parts);

}  // namespace Hearthline
