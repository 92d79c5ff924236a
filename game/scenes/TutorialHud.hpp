#pragma once
#include <vector>

namespace hearth {
class PathLine;
class Scene;
class SceneObject;
class TweenAnimation;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class TutorialManager;
struct ShopSceneParts;

// The first day's guide: its object in the world (the glowing floor
// markers, its own trigger volumes at the door, the PC, the counter and the
// kitchen, and the walking path), its layer on the HUD (the message box and
// its step buttons) and the pointing hands, each a child of the control it
// points at. docs/automation.md lists the names.
struct TutorialHud {
    // Inactive until a new game starts it.
    hearth::SceneObject* root = nullptr;
    TutorialManager* tutorial = nullptr;

    hearth::SceneObject* OpenShopGlow = nullptr;
    hearth::SceneObject* PcGlow = nullptr;
    hearth::SceneObject* CheckOutGlow = nullptr;
    hearth::SceneObject* KitchenGlow = nullptr;
    hearth::PathLine* path = nullptr;

    hearth::SceneObject* TutorialMsgBox = nullptr;
    hearth::ui::Text* TutMsgTxt = nullptr;
    hearth::TweenAnimation* TutMsgTxtAnim = nullptr;
    hearth::ui::Button* OpenOfficeBtn = nullptr;
    hearth::ui::Button* TutPcBtn = nullptr;
    hearth::ui::Button* CashCounterBtn = nullptr;
    hearth::ui::Button* TutStartNewDayBtn = nullptr;

    // The hands, in the order TutorialManager lists them.
    hearth::SceneObject* LisenceBuyHand = nullptr;
    hearth::SceneObject* StoreHand = nullptr;
    hearth::SceneObject* BuyHand = nullptr;
    hearth::SceneObject* ProductAddtoCartHand = nullptr;
    hearth::SceneObject* StockHandBtn = nullptr;
    hearth::SceneObject* SliderHand = nullptr;
    hearth::SceneObject* SetPriceHand = nullptr;
    hearth::SceneObject* CloseBtnHand = nullptr;
    hearth::SceneObject* PaymentBtnHand = nullptr;
    hearth::SceneObject* DeliveryHand = nullptr;
    hearth::SceneObject* StartNewDayHand = nullptr;
    hearth::SceneObject* NewDayHandBtn = nullptr;
};

// The machine whose licence the first day buys, and the product it stocks:
// the fryer and its fries fit a new game's coins with room to spare.
inline constexpr int kTutorialMachine = 0;
int TutorialProduct();

// Builds the guide from the parts the shop's other steps made (the world,
// the HUD, the PC screen, the checkout, the day clock).
TutorialHud BuildTutorialHud(hearth::Scene& scene, const ShopSceneParts& parts);

// Hands the tutorial its references, leaves its licence out of the buttons
// it locks and binds its buttons: each step button also opens the shop, the
// PC or the checkout, the pointed licence also tells the tutorial, and the
// new-day button ends the tutorial and opens the day's report.
void WireTutorial(TutorialHud& tut, ShopSceneParts& parts);

}  // namespace Hearthline
