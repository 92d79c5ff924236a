/*
 * Builds the first day's guide in two halves and then connects it. BuildTutorialHud makes the
 * world half under one root object, then the HUD half under the HUD's tutorial layer, and returns
 * the pointers in a TutorialHud. WireTutorial copies those pointers and the shop's own controls
 * into the TutorialManager and binds the buttons, so it has to run after the build. Markers, path,
 * message box, step buttons and hands all start inactive. A control that is absent leaves a null
 * pointer, which the later steps pass over.
 */
#include "game/scenes/TutorialHud.hpp"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/PathLine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/economy/EquipmentManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/scenes/ShopWorldArt.hpp"
#include "game/shop/CheckTriggerTut.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/HudStyle.hpp"
#include "game/shop/ProductCatalog.hpp"
#include "game/shop/TriggerTags.hpp"

namespace Hearthline {
namespace {

using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

// The three step buttons share this spot and size, so two of them active at once would cover each
// other.
constexpr glm::vec2 kContextSpot{-60.0f, 80.0f};
constexpr glm::vec2 kContextSize{250.0f, 230.0f};
constexpr float kHandSize = 120.0f;
constexpr glm::vec3 kMarkerGlow{1.0f, 0.78f, 0.25f};

// ---- The world: markers, volumes, path ----

// A glowing disc on the floor that swells and shrinks, with a bobbing arrow over it.
SceneObject* Marker(shopart::Parts& parts, const char* name, Transform* root, glm::vec3 at) {
    // The height of `at` is dropped: a volume's centre lies above the floor, but the marker has to
    // lie on it.
    SceneObject* marker = parts.Empty(name, root, {at.x, 0.0f, at.z});
    SceneObject* disc = parts.Glow("Disc", marker->transform(), hearth::Meshes::UnitCylinder(), kMarkerGlow,
                                   1.4f, {0.0f, 0.02f, 0.0f}, {1.5f, 0.02f, 1.5f});
    auto* swell = disc->AddComponent<hearth::TweenAnimation>();
    swell->type = hearth::TweenAnimationType::Scale;
    // Starts from the scale the disc is built with, so the first frame doesn't jump. Only the
    // width changes; the thickness stays 0.02.
    swell->from = {1.5f, 0.02f, 1.5f};
    swell->to = {1.8f, 0.02f, 1.8f};
    swell->duration = 0.8f;
    swell->ease = hearth::Ease::InOutSine;
    // With Yoyo, -1 loops run back and forth without end.
    swell->loops = -1;
    swell->loopType = hearth::LoopType::Yoyo;

    SceneObject* arrow = parts.Empty("Arrow", marker->transform(), {0.0f, 2.3f, 0.0f});
    parts.Cone("Tip", arrow->transform(), {0.0f, 0.0f, 0.0f}, 0.28f, 0.5f, Gold, {180.0f, 0.0f, 0.0f});
    auto* bob = arrow->AddComponent<hearth::TweenAnimation>();
    bob->type = hearth::TweenAnimationType::LocalMove;
    // The same 2.3 the arrow is placed at; it rises 0.4 from there and comes back.
    bob->from = {0.0f, 2.3f, 0.0f};
    bob->to = {0.0f, 2.7f, 0.0f};
    bob->duration = 0.6f;
    bob->ease = hearth::Ease::InOutSine;
    bob->loops = -1;
    bob->loopType = hearth::LoopType::Yoyo;
    marker->SetActive(false);
    return marker;
}

// World centre of the trigger's box. Without a trigger or a box it gives the origin, so a marker
// is still made and its pointer is never null.
glm::vec3 CentreOf(SceneObject* trigger) {
    auto* box = trigger ? trigger->GetComponent<hearth::BoxCollider>() : nullptr;
    return box ? box->worldShape().center : glm::vec3(0.0f);
}

// The tutorial's own copy of a place's trigger volume, with its tag.
void Volume(hearth::Scene& scene, const char* name, Transform* root, SceneObject* normal) {
    auto* box = normal ? normal->GetComponent<hearth::BoxCollider>() : nullptr;
    // No box to copy means no volume; the place then has a marker but no trigger of the tutorial's
    // own.
    if (!box) return;
    SceneObject* obj = scene.CreateObject(name, root);
    // The copy can be told apart by the same tag as the place it stands for.
    obj->tag = normal->tag;
    // The copy hangs under the tutorial's root and not under the place's parent, so it takes the
    // place's position and rotation explicitly.
    obj->transform()->SetPosition(normal->transform()->position());
    obj->transform()->SetRotation(normal->transform()->rotation());
    auto* col = obj->AddComponent<hearth::BoxCollider>();
    col->isTrigger = true;
    col->center = box->center;
    col->size = box->size;
    obj->AddComponent<CheckTriggerTut>();
}

// Everything here becomes a child of the root, so switching the root off silences the markers,
// volumes and path together. The places are only read, and their own triggers stay as they are.
void BuildWorld(hearth::Scene& scene, const ShopWorld& w, TutorialHud& t) {
    t.root = scene.CreateObject("TutorialManager");
    Transform* root = t.root->transform();
    shopart::Parts parts(scene);
    t.OpenShopGlow = Marker(parts, "OpenShopGlow", root, CentreOf(w.OfficeDoors));
    t.PcGlow = Marker(parts, "PcGlow", root, CentreOf(w.PcTrigger));
    t.CheckOutGlow = Marker(parts, "CheckOutGlow", root, CentreOf(w.CashCounter));
    t.KitchenGlow = Marker(parts, "KitchenGlow", root, CentreOf(w.Kitchen));
    Volume(scene, "TutDoorsArea", root, w.OfficeDoors);
    Volume(scene, "TutPcArea", root, w.PcTrigger);
    Volume(scene, "TutCounterArea", root, w.CashCounter);
    Volume(scene, "TutKitchenArea", root, w.Kitchen);

    SceneObject* pathObj = scene.CreateObject("PlayerPathLine", root);
    t.path = pathObj->AddComponent<hearth::PathLine>();
    t.path->color = {1.0f, 0.82f, 0.3f, 0.95f};
    // The path starts at the player's transform, not at a copied position, so it refers to the
    // player wherever they walk. Without a player `from` is left alone.
    if (w.Player) t.path->from = w.Player->transform();
    pathObj->SetActive(false);
    t.tutorial = t.root->AddComponent<TutorialManager>();
}

// ---- The HUD layer: message box and step buttons ----

void BuildMessageBox(hearth::Scene& scene, TutorialHud& t, Transform* root) {
    auto* box = Widget(scene, "TutorialMsgBox", root, kTopCentre, {12.0f, -150.0f}, {840.0f, 150.0f});
    Paint(box->sceneObject(), Night, PanelSprite(44.0f), false);
    auto* badge = Widget(scene, "TutBadge", box->transform(), kLeft, {26.0f, 0.0f}, {104.0f, 104.0f});
    Paint(badge->sceneObject(), Gold, CardSprite(52.0f, 6.0f), false);
    Picture(scene, "Icon", badge->transform(), Icons::Chat(), {0.0f, 4.0f}, {64.0f, 64.0f}, Night);
    t.TutMsgTxt = Label(scene, "TutMsgTxt", box->transform(), "", 32.0f, White, true, false);
    t.TutMsgTxt->wrap = true;
    // The badge ends at 26 + 104 = 130, so the left inset of 156 leaves a gap of 26. The text gets
    // 840 - 156 - 36 = 648 units of width to wrap in.
    t.TutMsgTxt->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(156.0f, 10.0f, 36.0f, 10.0f);

    // Each new message pops in.
    t.TutMsgTxtAnim = box->sceneObject()->AddComponent<hearth::TweenAnimation>();
    // The tween sits on the box, so badge and text pop along with it. For a punch, `to` is the
    // strength of the kick and not a final scale: the box swings by about 0.08 and returns to its
    // size.
    t.TutMsgTxtAnim->type = hearth::TweenAnimationType::PunchScale;
    t.TutMsgTxtAnim->to = glm::vec3(0.08f);
    t.TutMsgTxtAnim->duration = 0.4f;
    t.TutMsgTxtAnim->vibrato = 6;
    // Nothing plays when the box appears; whoever changes the message has to start the tween.
    t.TutMsgTxtAnim->autoPlay = false;
    t.TutMsgTxtAnim->realTime = true;
    t.TutorialMsgBox = box->sceneObject();
    t.TutorialMsgBox->SetActive(false);
}

// A step button where the HUD offers its context buttons, looking like them.
ui::Button* StepButton(hearth::Scene& scene, const char* name, Transform* root, glm::vec4 face,
                       ui::SpriteRef icon, const char* caption) {
    ui::Button* b =
        CaptionedButton(scene, name, root, kBottomRight, kContextSpot, kContextSize, face, caption, 34.0f);
    // Keeps the caption in a strip from 26 to 70 of the button's 230 units, below the icon, which
    // spans 89 to 217. The lookup relies on CaptionedButton naming its label "Caption"; the result
    // is used unchecked.
    b->transform()->Find("Caption")->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(8.0f, 26.0f,
                                                                                               8.0f, 160.0f);
    Picture(scene, "Icon", b->transform(), std::move(icon), {0.0f, 38.0f}, {128.0f, 128.0f});
    Breathe(b->sceneObject());
    b->sceneObject()->SetActive(false);
    return b;
}

// Where a hand points from: above the control pointing down, below it
// pointing up, or from its right pointing left.
enum class From { Above, Below, Right };

// A hand pointing at `target`; it bobs toward the control and never catches a tap.
SceneObject* Hand(hearth::Scene& scene, const char* name, Transform* target, From from = From::Above) {
    // A control that was not built simply gets no hand, and the caller stores the null.
    if (!target) return nullptr;
    // The finger's tip sits left of the picture's centre.
    const float tipOffset = (0.5f - 0.36f) * kHandSize;
    // 120 * 0.75 = 90 from the control's edge to the hand's centre. Half the picture is 60, so it
    // rests 30 clear of the control, and the bob of 22 still leaves 8.
    const float reach = kHandSize * 0.75f;
    // The tip offset is 0.14 * 120 = 16.8. Moving the picture right by that much puts the
    // fingertip on the control's middle.
    glm::vec2 anchor = kTopCentre, at{tipOffset, reach};
    float turn = 0.0f;
    glm::vec3 toward{0.0f, -22.0f, 0.0f};
    if (from == From::Below) {
        // Half a turn puts the tip on the other side of the picture's centre, so both offsets
        // change sign.
        anchor = kBottomCentre, at = {-tipOffset, -reach}, turn = glm::pi<float>(),
        toward = {0.0f, 22.0f, 0.0f};
    } else if (from == From::Right) {
        anchor = kRight, at = {reach, -tipOffset}, turn = glm::half_pi<float>(),
        toward = {-22.0f, 0.0f, 0.0f};
    }
    auto* rect = Widget(scene, name, target, anchor, at, glm::vec2(kHandSize));
    // The offsets above are measured to the picture's centre, and the turn must go round it too.
    rect->pivot = {0.5f, 0.5f};
    rect->transform()->localRotation = glm::angleAxis(turn, glm::vec3(0, 0, 1));
    Paint(rect->sceneObject(), White, Icons::Hand(), false);
    auto* bob = rect->sceneObject()->AddComponent<hearth::TweenAnimation>();
    bob->type = hearth::TweenAnimationType::LocalMove;
    bob->from = glm::vec3(0.0f);
    bob->to = toward;
    bob->duration = 0.45f;
    bob->ease = hearth::Ease::InOutSine;
    bob->loops = -1;
    bob->loopType = hearth::LoopType::Yoyo;
    // Real time keeps the hand moving even when the game clock is stopped.
    bob->realTime = true;
    rect->sceneObject()->SetActive(false);
    return rect->sceneObject();
}

// Passes a null button on as a null target, which Hand accepts.
Transform* Of(ui::Button* b) {
    return b ? b->transform() : nullptr;
}
// Transform of entry `i`, or null when the index is negative, past the end or the entry itself is
// null. With three entries, 2 is the last index that can give a transform.
template <class T>
Transform* At(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) && list[i] ? list[i]->transform() : nullptr;
}

// Puts each hand under the control it points at, so it moves and hides with that control. The last
// two need TutStartNewDayBtn, which BuildLayer therefore makes first.
void BuildHands(hearth::Scene& scene, const ShopSceneParts& p, TutorialHud& t) {
    const PcHud& pc = p.pc;
    // The add buttons, sliders and price buttons are indexed by product, while the licence buttons
    // are indexed by machine.
    const int product = TutorialProduct();
    t.LisenceBuyHand = Hand(scene, "LisenceBuyHand", At(pc.buyButtons, kTutorialMachine));
    t.StoreHand = Hand(scene, "StoreHand", pc.StoreBtn ? pc.StoreBtn->transform() : nullptr, From::Below);
    t.BuyHand = Hand(scene, "BuyHand", Of(pc.BuyBtn));
    t.ProductAddtoCartHand = Hand(scene, "ProductAddtoCartHand", At(pc.addButtons, product));
    t.StockHandBtn =
        Hand(scene, "StockHandBtn", pc.MenuButton ? pc.MenuButton->transform() : nullptr, From::Below);
    t.SliderHand = Hand(scene, "SliderHand", At(pc.sliders, product));
    t.SetPriceHand = Hand(scene, "SetPriceHand", At(pc.setPriceButtons, product));
    t.CloseBtnHand = Hand(scene, "CloseBtnHand", Of(p.hud.ClosePcBtn), From::Below);
    t.PaymentBtnHand = Hand(scene, "PaymentBtnHand", Of(p.customers.checkout.CheckOutBtn));
    t.DeliveryHand = Hand(scene, "DeliveryHand",
                          pc.StockDeliveryPanel ? pc.StockDeliveryPanel->transform() : nullptr, From::Right);
    // One button carries two hands, from above and from the right, so that each can be shown by
    // itself.
    t.StartNewDayHand = Hand(scene, "StartNewDayHand", Of(t.TutStartNewDayBtn));
    t.NewDayHandBtn = Hand(scene, "NewDayHandBtn", Of(t.TutStartNewDayBtn), From::Right);
}

// Needs a TutUi, which the caller has checked.
void BuildLayer(hearth::Scene& scene, const ShopSceneParts& p, TutorialHud& t) {
    Transform* root = p.hud.TutUi->transform();
    BuildMessageBox(scene, t, root);
    t.OpenOfficeBtn = StepButton(scene, "OpenOfficeBtn", root, Green, Icons::Storefront(true), "OPEN SHOP");
    t.TutPcBtn = StepButton(scene, "TutPcBtn", root, Blue, Icons::Monitor(), "USE PC");
    t.CashCounterBtn = StepButton(scene, "CashCounterBtn", root, Teal, Icons::Chat(), "SERVE");
    t.TutStartNewDayBtn = CaptionedButton(scene, "TutStartNewDayBtn", root, kBottomCentre, {0.0f, 70.0f},
                                          {600.0f, 140.0f}, Green, "START NEW DAY", 46.0f);
    t.TutStartNewDayBtn->sceneObject()->SetActive(false);
    BuildHands(scene, p, t);
}

}  // namespace

// First product listed for the tutorial's machine. An empty list gives 0, which is also an
// ordinary index, so callers still check it against the size of their own lists.
int TutorialProduct() {
    const auto& products = ProductCatalog::Get().ProductsOf(kTutorialMachine);
    return products.empty() ? 0 : products.front();
}

// Returns the guide unwired. Without a TutUi only the world half exists and the HUD pointers stay
// null, which WireTutorial allows for.
TutorialHud BuildTutorialHud(hearth::Scene& scene, const ShopSceneParts& parts) {
    TutorialHud t;
    BuildWorld(scene, parts.world, t);
    if (parts.hud.TutUi) BuildLayer(scene, parts, t);
    // Wakes only when a new game starts it.
    t.root->SetActive(false);
    return t;
}

// Call it once per guide: listeners are added, not replaced, so a second call would make each
// click act twice. `t.tutorial` must be set, as BuildWorld does. `parts` is changed too: the game
// gets its link to the tutorial and the equipment list loses one button.
void WireTutorial(TutorialHud& t, ShopSceneParts& parts) {
    TutorialManager& tm = *t.tutorial;
    PcHud& pc = parts.pc;
    const int product = TutorialProduct();
    tm.OpenShopGlow = t.OpenShopGlow;
    tm.PcGlow = t.PcGlow;
    tm.CheckOutGlow = t.CheckOutGlow;
    tm.KitchenGlow = t.KitchenGlow;
    tm.playerPAthDrawer = t.path;
    tm.TutorialMsgBox = t.TutorialMsgBox;
    tm.TutMsgTxt = t.TutMsgTxt;
    tm.TutMsgTxtAnim = t.TutMsgTxtAnim;
    if (t.TutorialMsgBox) tm.TutMsgBoxRect = t.TutorialMsgBox->GetComponent<ui::RectTransform>();
    if (t.OpenOfficeBtn) tm.OpenOfficeBtn = t.OpenOfficeBtn->sceneObject();
    if (t.TutPcBtn) tm.PcBtn = t.TutPcBtn->sceneObject();
    if (t.CashCounterBtn) tm.CashCounterBtn = t.CashCounterBtn->sceneObject();
    if (t.TutStartNewDayBtn) tm.StartNewDayBtn = t.TutStartNewDayBtn->sceneObject();
    tm.SignBoardCol = parts.world.TriggerCol;
    if (parts.world.PcTrigger) tm.PcColider = parts.world.PcTrigger->GetComponent<hearth::BoxCollider>();
    if (parts.world.CashCounter)
        tm.CheckOutCol = parts.world.CashCounter->GetComponent<hearth::BoxCollider>();
    tm.smanager = pc.store;
    tm.equipmentManager = pc.equipment;
    tm.LisenceBuyHand = t.LisenceBuyHand;
    tm.StoreHand = t.StoreHand;
    tm.BuyHand = t.BuyHand;
    tm.ProductAddtoCartHand = t.ProductAddtoCartHand;
    tm.StockHandBtn = t.StockHandBtn;
    tm.SliderHand = t.SliderHand;
    tm.SetPriceHand = t.SetPriceHand;
    tm.CloseBtnHand = t.CloseBtnHand;
    tm.PaymentBtnHand = t.PaymentBtnHand;
    tm.DeliveryHand = t.DeliveryHand;
    tm.StartNewDayHand = t.StartNewDayHand;
    tm.NewDayHandBtn = t.NewDayHandBtn;
    // A list too short for the product leaves the manager's pointer as it was.
    if (product < static_cast<int>(pc.addButtons.size())) tm.AddProductToCartBtn = pc.addButtons[product];
    tm.BuyBtn = pc.BuyBtn;
    tm.CloseBtn = parts.hud.ClosePcBtn;
    tm.LeaveCheckOutBtn = parts.customers.checkout.LeaveCheckOutBtn;
    tm.WatchAdDeliver = pc.DeliveryAdBtn;
    if (parts.game) {
        tm.dayNightCycle = parts.game->daynightCycle;
        // The link goes both ways: the tutorial reads the day clock and the game can reach the
        // tutorial.
        parts.game->tutorialManager = &tm;
    }

    // The licence the hand points at stays usable while the others are locked.
    ui::Button* licence = nullptr;
    if (kTutorialMachine < static_cast<int>(pc.buyButtons.size())) licence = pc.buyButtons[kTutorialMachine];
    // Erases by value, so [b0, b1, b2] becomes [b1, b2] when b0 is the licence. Later entries move
    // down, so a position in AllBuyBtns need not equal a machine index afterwards; pc.buyButtons
    // keeps its order.
    if (pc.equipment) std::erase(pc.equipment->AllBuyBtns, licence);

    // The listeners hold these raw pointers by value and never refer to `t` or `parts`, which may
    // be gone when a click comes. The objects pointed at must outlive the buttons.
    TutorialManager* tp = &tm;
    GameManager* game = parts.game;
    GameUIManager* hudManager = parts.ui;
    OrderManager* om = parts.customers.orders;
    if (t.OpenOfficeBtn)
        t.OpenOfficeBtn->onClick.AddPersistentListener([tp, game] {
            // The tutorial is asked first, and the shop is toggled only if it answers true. The PC
            // and checkout buttons follow the same pattern.
            if (tp->OpenShop() && game) game->ToogleShop();
        });
    if (t.TutPcBtn)
        t.TutPcBtn->onClick.AddPersistentListener([tp, game] {
            if (tp->UsePc() && game) game->UsePcAction();
        });
    if (t.CashCounterBtn)
        t.CashCounterBtn->onClick.AddPersistentListener([tp, om] {
            if (tp->OnCheckOutBtn() && om) om->StartCusChat();
        });
    // Added beside whatever the licence button already does; it only informs the tutorial.
    if (licence) licence->onClick.AddPersistentListener([tp] { tp->OnBuyLisence(); });
    if (t.TutStartNewDayBtn)
        t.TutStartNewDayBtn->onClick.AddPersistentListener([tp, hudManager] {
            // The tutorial ends before the report opens, and it ends even when there is no HUD
            // manager to show one.
            tp->EndTutorial();
            if (hudManager) hudManager->ShowDayEndPanel();
        });
}

}  // namespace Hearthline
