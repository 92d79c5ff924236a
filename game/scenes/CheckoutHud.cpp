/*
 * Builds the checkout screen in code and connects it to the counter in two stages.
 * BuildCheckoutHud creates the canvas, has helpers add the order panel, keypad, buttons and
 * banners, and returns pointers to the parts needed later. WireCheckoutHud must follow with that
 * result: it copies the pointers into OrderManager and binds the button clicks. The click
 * callbacks keep a raw OrderManager pointer, so the counter has to live as long as the buttons can
 * be pressed.
 */
#include "game/scenes/CheckoutHud.hpp"

#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FitInCanvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/OrderListLayout.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/checkout/ProductIcons.hpp"
#include "game/shop/HudStyle.hpp"
#include "game/shop/ProductCatalog.hpp"

namespace Hearthline {
namespace {

using hearth::Rgb;
using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

constexpr glm::vec4 kPaper = Rgb(0xfffaf2);
constexpr glm::vec4 kSlate = Rgb(0x2f3440);

// Shared by the rows, the header and the total bar; in the 660-wide order panel it leaves (660 -
// 612) / 2 = 24 units on either side.
constexpr float kRowWidth = 612.0f;
// The centre of the view between the order card and the terminal.
constexpr float kMiddleX = 76.0f;
// Sizes each row and is also handed to OrderListLayout, and the two must agree. Three rows take
// 450 of the list's 560 units; four would need 600.
constexpr float kRowHeight = 150.0f;

// Builds the row of one product type and returns it inactive. Name and icon are fixed here from
// the type; just the quantity and price texts are stored in OrderedProductUI, holding placeholders
// until an order fills them.
OrderedProductUI* ProductRow(Scene& scene, Transform* list, int type) {
    const std::string name = "OrderedProduct" + std::to_string(type);
    SceneObject* row =
        Widget(scene, name, list, kTopCentre, {0.0f, 0.0f}, {kRowWidth, kRowHeight})->sceneObject();
    Paint(row, White, CardSprite(26.0f, 6.0f));
    Transform* t = row->transform();

    auto* back = Widget(scene, "IconBack", t, kLeft, {18.0f, 2.0f}, {120.0f, 120.0f});
    Paint(back->sceneObject(), Rgb(0xfdebd3), ui::Sprite::RoundedRect(28.0f), false);
    Picture(scene, "ProductIcon", back->transform(), ProductIcon(type), {0.0f, 0.0f}, {108.0f, 108.0f});

    TextAt(scene, "ProductName", t, kTopLeft, {156.0f, -18.0f}, {300.0f, 56.0f},
           ProductCatalog::Get().ProductName(type), 36.0f, Ink);
    auto* pill = Widget(scene, "QtyPill", t, kBottomLeft, {156.0f, 22.0f}, {150.0f, 54.0f});
    Paint(pill->sceneObject(), Rgb(0xffe2b8), ui::Sprite::RoundedRect(27.0f), false);
    TextAt(scene, "QtyCaption", pill->transform(), kLeft, {16.0f, 0.0f}, {70.0f, 54.0f}, "QTY", 24.0f,
           Rgb(0xb06a1c));

    auto* ui = row->AddComponent<OrderedProductUI>();
    ui->productQuantity = TextAt(scene, "productQuantity", pill->transform(), kRight, {-18.0f, 0.0f},
                                 {60.0f, 54.0f}, "1", 34.0f, Ink, ui::HorizontalAlign::Right);
    ui->totalQuantityPrice = TextAt(scene, "totalQuantityPrice", t, kRight, {-82.0f, 0.0f}, {170.0f, 70.0f},
                                    "0", 48.0f, Ink, ui::HorizontalAlign::Right);
    // Half the row width less 48 gives 612 * 0.5 - 48 = 258. Deriving it from kRowWidth keeps the
    // coin beside the price at the right edge if the width changes.
    Picture(scene, "LineCoin", t, Icons::Coin(), {kRowWidth * 0.5f - 48.0f, 2.0f}, {50.0f, 50.0f});
    row->SetActive(false);
    return ui;
}

void BuildOrderPanel(Scene& scene, CheckoutHud& hud, Transform* root) {
    SceneObject* panel =
        Widget(scene, "OrderPanel", root, kLeft, {56.0f, 20.0f}, {660.0f, 900.0f})->sceneObject();
    Paint(panel, kPaper, PanelSprite(40.0f));
    // Whole at a large UI size on a small window too.
    panel->AddComponent<ui::FitInCanvas>();
    Transform* p = panel->transform();

    SceneObject* header =
        Widget(scene, "OrderHeader", p, kTopCentre, {0.0f, -24.0f}, {kRowWidth, 110.0f})->sceneObject();
    Paint(header, Teal, CardSprite(30.0f, 8.0f), false);
    Picture(scene, "OrderIcon", header->transform(), Icons::Chat(), {-kRowWidth * 0.5f + 62.0f, 4.0f},
            {70.0f, 70.0f});
    TextAt(scene, "OrderTitle", header->transform(), kLeft, {112.0f, 4.0f}, {440.0f, 90.0f}, "ORDER", 54.0f,
           White);

    auto* list = Widget(scene, "OrderedProducts", p, kTopCentre, {0.0f, -156.0f}, {kRowWidth, 560.0f});
    auto* layout = list->sceneObject()->AddComponent<OrderListLayout>();
    layout->rowHeight = kRowHeight;
    for (int type = 0; type < ProductCatalog::kProductCount; ++type) {
        OrderedProductUI* row = ProductRow(scene, list->transform(), type);
        // The loop runs from 0 upwards without gaps, so in both this list and the layout's rows
        // the index equals the product type. Skipping or reordering a type would break that match.
        hud.OrderedMenuProducts.push_back(row);
        layout->rows.push_back(row->sceneObject()->GetComponent<ui::RectTransform>());
    }
    // Multiplying Ink component by component keeps its colour and scales its alpha to 45 percent.
    // The hint sits under the list but is not one of the layout's rows; it is passed separately as
    // emptyHint.
    ui::Text* hint = Label(scene, "OrderEmptyHint", list->transform(), "Waiting for the customer's order...",
                           34.0f, Ink * glm::vec4(1, 1, 1, 0.45f), false);
    hint->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(0.0f, 300.0f, 0.0f, 0.0f);
    layout->emptyHint = hint->sceneObject();

    SceneObject* total =
        Widget(scene, "GrandTotal", p, kBottomCentre, {0.0f, 26.0f}, {kRowWidth, 140.0f})->sceneObject();
    Paint(total, kSlate, CardSprite(30.0f, 8.0f), false);
    ui::Text* title = TextAt(scene, "GrandTotalTitle", total->transform(), kLeft, {34.0f, 4.0f},
                             {260.0f, 90.0f}, "TOTAL", 46.0f, Rgb(0xcfd6e0));
    hud.GrandTotalTitle = title->sceneObject();
    // Hides the caption alone: the amount beside it stays active and reads $0 until it is changed.
    hud.GrandTotalTitle->SetActive(false);
    hud.GrandTotalTxt = TextAt(scene, "GrandTotalTxt", total->transform(), kRight, {-34.0f, 4.0f},
                               {320.0f, 100.0f}, "$0", 72.0f, Gold, ui::HorizontalAlign::Right);
}

// Returns the banner inactive. The position is fixed, so two banners shown at the same moment
// would cover each other.
SceneObject* Banner(Scene& scene, const char* name, Transform* root, glm::vec4 face, const char* text) {
    SceneObject* banner =
        Widget(scene, name, root, kTopCentre, {kMiddleX, -48.0f}, {600.0f, 120.0f})->sceneObject();
    Paint(banner, face, CardSprite(40.0f, 10.0f), false);
    Label(scene, "Message", banner->transform(), text, 46.0f, White, true, true);
    banner->SetActive(false);
    return banner;
}

// The payment messages pop in, stay a moment and hide themselves.
void PopAndHide(SceneObject* banner) {
    // Two Yoyo loops make one trip from 0.8 to full size and one back, 0.2 seconds each. The loop
    // count must stay finite, because the banner is switched off only on completion.
    auto* pop = banner->AddComponent<hearth::TweenAnimation>();
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.8f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.2f;
    pop->ease = hearth::Ease::OutBack;
    pop->loops = 2;
    pop->loopType = hearth::LoopType::Yoyo;
    pop->loopHold = 1.4f;
    pop->realTime = true;
    pop->deactivateOnComplete = true;
}

}  // namespace

CheckoutHud BuildCheckoutHud(Scene& scene) {
    CheckoutHud hud;
    SceneObject* canvas = scene.CreateObject("CheckOutUiCanvas");
    canvas->AddComponent<ui::Canvas>()->sortOrder = 1;
    canvas->AddComponent<ui::RectTransform>();
    hud.CheckOutUiCanvas = canvas;
    Transform* root = canvas->transform();

    BuildOrderPanel(scene, hud, root);
    // Built under the same canvas, so the keypad disappears with it.
    hud.keypad = BuildKeypadHud(scene, root);

    hud.CheckOutBtn = CaptionedButton(scene, "CheckOutBtn", root, kBottomCentre, {kMiddleX, 48.0f},
                                      {440.0f, 130.0f}, Green, "CHECK OUT", 50.0f);
    // LEAVE keeps to the corner the terminal leaves free, so it can show beside CHECK OUT.
    hud.LeaveCheckOutBtn = CaptionedButton(scene, "LeaveCheckOutBtn", root, kBottomRight, {-64.0f, 48.0f},
                                           {300.0f, 120.0f}, Red, "LEAVE", 46.0f);
    KeyHint(scene, hud.LeaveCheckOutBtn->transform(), "Esc");
    // Has the same place and size as CHECK OUT, so the two must be shown in turn, never together.
    hud.TakeCCBtn = CaptionedButton(scene, "TakeCCBtn", root, kBottomCentre, {kMiddleX, 48.0f},
                                    {440.0f, 130.0f}, Blue, "TAKE CARD", 50.0f);
    // Switched off individually as well as through the canvas below; activating the canvas alone
    // therefore does not reveal them.
    for (ui::Button* b : {hud.CheckOutBtn, hud.LeaveCheckOutBtn, hud.TakeCCBtn})
        b->sceneObject()->SetActive(false);
    hud.PaymentSuccessfull = Banner(scene, "PaymentSuccessfull", root, Green, "PAYMENT SUCCESSFUL");
    hud.PaymentWarning = Banner(scene, "PaymentWarning", root, Red, "WRONG AMOUNT");
    PopAndHide(hud.PaymentSuccessfull);
    PopAndHide(hud.PaymentWarning);
    // Parts left active above, such as the order panel, are hidden through their parent and appear
    // as soon as the canvas is activated.
    canvas->SetActive(false);
    return hud;
}

// Only startChat may be null: that is logged and the remaining buttons are still bound. The
// buttons in hud are dereferenced unchecked, so it must come from BuildCheckoutHud.
void WireCheckoutHud(const CheckoutHud& hud, ui::Button* startChat, OrderManager& counter) {
    // The callbacks copy this pointer. They run after this function has returned, when a local
    // captured by reference would no longer exist.
    OrderManager* om = &counter;
    om->OrderedMenuProducts = hud.OrderedMenuProducts;
    om->CheckOutUiCanvas = hud.CheckOutUiCanvas;
    om->GrandTotalTitle = hud.GrandTotalTitle;
    om->GrandTotalTxt = hud.GrandTotalTxt;
    // The counter receives the scene objects of the three buttons, not the Button components;
    // their clicks are bound below.
    om->CheckOutBtn = hud.CheckOutBtn->sceneObject();
    om->LeaveCheckOutBtn = hud.LeaveCheckOutBtn->sceneObject();
    om->TakeCCBtn = hud.TakeCCBtn->sceneObject();
    om->PaymentSuccessfull = hud.PaymentSuccessfull;
    om->PaymentWarning = hud.PaymentWarning;

    if (startChat)
        startChat->onClick.AddPersistentListener([om] { om->StartCusChat(); });
    else
        hearth::Log::Error("WireCheckoutHud: the HUD has no start-chat button; the counter cannot be served");
    hud.CheckOutBtn->onClick.AddPersistentListener([om] { om->ProceedToCheckOut(); });
    hud.LeaveCheckOutBtn->onClick.AddPersistentListener([om] { om->CloseCheckOutPanel(); });
    hud.TakeCCBtn->onClick.AddPersistentListener([om] { om->TakeCC(); });
    WireKeypadHud(hud.keypad, counter);
}

}  // namespace Hearthline
