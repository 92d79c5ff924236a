#include "game/scenes/CheckoutHud.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/InputPriceManager.hpp"
#include "game/checkout/OrderListLayout.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/checkout/ProductIcons.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/customers/SittingManager.hpp"
#include "game/scenes/ShopHud.hpp"
#include "game/scenes/ShopWorld.hpp"
#include "game/shop/GameManager.hpp"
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
constexpr glm::vec4 kBezel = Rgb(0x1c1f26);
constexpr glm::vec4 kLcd = Rgb(0xa8d8a0);
constexpr glm::vec4 kLcdInk = Rgb(0x1f3a24);
constexpr glm::vec4 kKeyFace = Rgb(0xe9edf2);

constexpr float kRowWidth = 612.0f;
// The centre of the view between the order card and the terminal.
constexpr float kMiddleX = 76.0f;
constexpr float kRowHeight = 150.0f;

ui::Text* Aligned(ui::Text* text, ui::HorizontalAlign h) {
    text->SetAlignment(h, ui::VerticalAlign::Middle);
    return text;
}

// A text in its own rect at `position` from `anchor` of its parent.
ui::Text* TextAt(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color,
                 ui::HorizontalAlign h = ui::HorizontalAlign::Left) {
    auto* label =
        Widget(scene, name, parent, anchor, position, size)->sceneObject()->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = color;
    label->raycastTarget = false;
    label->wrap = false;
    return Aligned(label, h);
}

ui::Button* CaptionedButton(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec4 face, const std::string& caption,
                            float fontSize, glm::vec4 ink = White) {
    ui::Button* button =
        CardButton(scene, name, parent, anchor, position, size, face, std::min(36.0f, size.y * 0.3f));
    Label(scene, "Caption", button->transform(), caption, fontSize, ink, true, ink == White)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(6.0f, 10.0f, 6.0f, 0.0f);
    return button;
}

OrderedProductUI* ProductRow(Scene& scene, Transform* list, int type) {
    const std::string name = "OrderedProduct" + std::to_string(type);
    SceneObject* row =
        Widget(scene, name, list, kTopCentre, {0.0f, 0.0f}, {kRowWidth, kRowHeight})->sceneObject();
    Paint(row, White, CardSprite(26.0f, 6.0f));
    Transform* t = row->transform();

    auto* back = Widget(scene, "IconBack", t, kLeft, {18.0f, 2.0f}, {120.0f, 120.0f});
    Paint(back->sceneObject(), Rgb(0xfdebd3), ui::Sprite::RoundedRect(28.0f), false);
    Picture(scene, "ProductIcon", back->transform(), ProductIcon(type), {0.0f, 0.0f}, {108.0f, 108.0f});

    TextAt(scene, "ProductName", t, kTopLeft, {156.0f, -18.0f}, {300.0f, 56.0f}, ProductCatalog::Get().ProductName(type), 36.0f,
           Ink);
    auto* pill = Widget(scene, "QtyPill", t, kBottomLeft, {156.0f, 22.0f}, {150.0f, 54.0f});
    Paint(pill->sceneObject(), Rgb(0xffe2b8), ui::Sprite::RoundedRect(27.0f), false);
    TextAt(scene, "QtyCaption", pill->transform(), kLeft, {16.0f, 0.0f}, {70.0f, 54.0f}, "QTY", 24.0f,
           Rgb(0xb06a1c));

    auto* ui = row->AddComponent<OrderedProductUI>();
    ui->productQuantity = TextAt(scene, "productQuantity", pill->transform(), kRight, {-18.0f, 0.0f},
                                 {60.0f, 54.0f}, "1", 34.0f, Ink, ui::HorizontalAlign::Right);
    ui->totalQuantityPrice = TextAt(scene, "totalQuantityPrice", t, kRight, {-82.0f, 0.0f}, {170.0f, 70.0f},
                                    "0", 48.0f, Ink, ui::HorizontalAlign::Right);
    Picture(scene, "LineCoin", t, Icons::Coin(), {kRowWidth * 0.5f - 48.0f, 2.0f}, {50.0f, 50.0f});
    row->SetActive(false);
    return ui;
}

void BuildOrderPanel(Scene& scene, CheckoutHud& hud, Transform* root) {
    SceneObject* panel =
        Widget(scene, "OrderPanel", root, kLeft, {56.0f, 20.0f}, {660.0f, 900.0f})->sceneObject();
    Paint(panel, kPaper, PanelSprite(40.0f));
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
        hud.OrderedMenuProducts.push_back(row);
        layout->rows.push_back(row->sceneObject()->GetComponent<ui::RectTransform>());
    }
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
    hud.GrandTotalTitle->SetActive(false);
    hud.GrandTotalTxt = TextAt(scene, "GrandTotalTxt", total->transform(), kRight, {-34.0f, 4.0f},
                               {320.0f, 100.0f}, "$0", 72.0f, Gold, ui::HorizontalAlign::Right);
}

void BindKey(ui::Button* key, InputPriceManager* keypad, void (InputPriceManager::*action)(int), int value) {
    key->onClick.AddPersistentListener([keypad, action, value] { (keypad->*action)(value); });
}

void BuildTerminal(Scene& scene, CheckoutHud& hud, Transform* root) {
    Transform* terminal =
        Widget(scene, "Terminal", root, kRight, {-64.0f, 10.0f}, {500.0f, 920.0f})->transform();

    SceneObject* body = Filler(scene, "Keypad", terminal)->sceneObject();
    Paint(body, kSlate, PanelSprite(52.0f));
    hud.keypad = body->AddComponent<InputPriceManager>();
    Transform* b = body->transform();
    TextAt(scene, "Brand", b, kTopCentre, {0.0f, -22.0f}, {440.0f, 44.0f}, "HEARTHLINE  PAY", 26.0f,
           Rgb(0x9aa4b2), ui::HorizontalAlign::Center);
    auto* bezel = Widget(scene, "ScreenBezel", b, kTopCentre, {0.0f, -70.0f}, {448.0f, 184.0f});
    Paint(bezel->sceneObject(), kBezel, ui::Sprite::RoundedRect(26.0f), false);

    constexpr glm::vec2 kKey{128.0f, 92.0f};
    constexpr float kGap = 20.0f, kRowStep = 108.0f, kGridTop = -278.0f;
    const float left = -(kKey.x + kGap);
    auto keyAt = [&](int col, int row) {
        return glm::vec2(left + float(col) * (kKey.x + kGap), kGridTop - row * kRowStep);
    };

    hud.digitKeys.assign(10, nullptr);
    for (int digit = 1; digit <= 9; ++digit) {
        glm::vec2 at = keyAt((digit - 1) % 3, (digit - 1) / 3);
        hud.digitKeys[size_t(digit)] = CaptionedButton(scene, "Key" + std::to_string(digit), b, kTopCentre,
                                                       at, kKey, kKeyFace, std::to_string(digit), 50.0f, Ink);
    }
    hud.KeyClear = CaptionedButton(scene, "KeyClear", b, kTopCentre, keyAt(0, 3), kKey, Red, "CLR", 34.0f);
    hud.digitKeys[0] =
        CaptionedButton(scene, "Key0", b, kTopCentre, keyAt(1, 3), kKey, kKeyFace, "0", 50.0f, Ink);
    hud.KeyDelete =
        CaptionedButton(scene, "KeyDelete", b, kTopCentre, keyAt(2, 3), kKey, Gold, "DEL", 34.0f, Ink);
    for (int digit = 0; digit <= 9; ++digit)
        BindKey(hud.digitKeys[size_t(digit)], hud.keypad, &InputPriceManager::TakeTextInputFromKeyBoard,
                digit);
    InputPriceManager* keypad = hud.keypad;
    hud.KeyClear->onClick.AddPersistentListener([keypad] { keypad->ClearPrice(); });
    hud.KeyDelete->onClick.AddPersistentListener([keypad] { keypad->RemoveText(); });

    const float percentTop = kGridTop - 4 * kRowStep + 4.0f;
    for (size_t i = 0; i < std::size(kKeypadPercents); ++i) {
        const int percent = kKeypadPercents[i];
        glm::vec2 at{left + float(i) * (kKey.x + kGap), percentTop};
        ui::Button* key = CaptionedButton(scene, "KeyPercent" + std::to_string(percent), b, kTopCentre, at,
                                          {kKey.x, 74.0f}, Blue, "+" + std::to_string(percent) + "%", 32.0f);
        BindKey(key, keypad, &InputPriceManager::IncresePriceByPercent, percent);
        hud.percentKeys.push_back(key);
    }
    hud.KeypadOkBtn = CaptionedButton(scene, "KeypadOkBtn", b, kBottomCentre, {0.0f, 28.0f},
                                      {3 * kKey.x + 2 * kGap, 100.0f}, Green, "OK", 52.0f);
    body->SetActive(false);

    // The amount sits on the terminal's screen, shown together with the keys.
    SceneObject* lcd =
        Widget(scene, "InputValueLog", terminal, kTopCentre, {0.0f, -80.0f}, {424.0f, 164.0f})->sceneObject();
    Paint(lcd, kLcd, ui::Sprite::RoundedRect(18.0f), false);
    Transform* l = lcd->transform();
    TextAt(scene, "AmountCaption", l, kTopLeft, {20.0f, -10.0f}, {300.0f, 40.0f}, "AMOUNT", 26.0f,
           kLcdInk * glm::vec4(1, 1, 1, 0.7f));
    TextAt(scene, "AmountCurrency", l, kBottomLeft, {22.0f, 14.0f}, {60.0f, 96.0f}, "$", 64.0f, kLcdInk);
    hud.priceField = lcd->AddComponent<ui::InputField>();
    hud.priceField->interactable = false;
    hud.priceField->textComponent = TextAt(scene, "AmountText", l, {1.0f, 0.0f}, {-22.0f, 14.0f},
                                           {330.0f, 96.0f}, "", 76.0f, kLcdInk, ui::HorizontalAlign::Right);
    hud.priceField->placeholder =
        TextAt(scene, "AmountPlaceholder", l, {1.0f, 0.0f}, {-22.0f, 14.0f}, {330.0f, 96.0f}, "0", 76.0f,
               kLcdInk * glm::vec4(1, 1, 1, 0.3f), ui::HorizontalAlign::Right);
    hud.keypad->_PriceInputField = hud.priceField;
    hud.InputValueLog = lcd;
    lcd->SetActive(false);
}

SceneObject* Banner(Scene& scene, const char* name, Transform* root, glm::vec4 face, const char* text) {
    SceneObject* banner =
        Widget(scene, name, root, kTopCentre, {kMiddleX, -48.0f}, {600.0f, 120.0f})->sceneObject();
    Paint(banner, face, CardSprite(40.0f, 10.0f), false);
    Label(scene, "Message", banner->transform(), text, 46.0f, White, true, true);
    banner->SetActive(false);
    return banner;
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
    BuildTerminal(scene, hud, root);

    hud.CheckOutBtn = CaptionedButton(scene, "CheckOutBtn", root, kBottomCentre, {kMiddleX, 48.0f},
                                      {440.0f, 130.0f}, Green, "CHECK OUT", 50.0f);
    hud.LeaveCheckOutBtn = CaptionedButton(scene, "LeaveCheckOutBtn", root, kBottomCentre, {kMiddleX, 48.0f},
                                           {360.0f, 120.0f}, Red, "LEAVE", 46.0f);
    hud.TakeCCBtn = CaptionedButton(scene, "TakeCCBtn", root, kBottomCentre, {kMiddleX, 48.0f},
                                    {440.0f, 130.0f}, Blue, "TAKE CARD", 50.0f);
    for (ui::Button* b : {hud.CheckOutBtn, hud.LeaveCheckOutBtn, hud.TakeCCBtn})
        b->sceneObject()->SetActive(false);
    hud.PaymentSuccessfull = Banner(scene, "PaymentSuccessfull", root, Green, "PAYMENT SUCCESSFUL");
    hud.PaymentWarning = Banner(scene, "PaymentWarning", root, Red, "WRONG AMOUNT");
    canvas->SetActive(false);
    return hud;
}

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
    templates.insert(templates.end(), looks.rbegin(), looks.rend());
    pooler->Objects[1].objType = Alpha_ObjectPooler::ObjTypes::Bag;
    if (world.BagTemplate) pooler->Objects[1].Templates.push_back(world.BagTemplate);
    pooler->Objects[2].objType = Alpha_ObjectPooler::ObjTypes::Tray;
    if (world.TrayTemplate) pooler->Objects[2].Templates.push_back(world.TrayTemplate);
    return pooler;
}

void GiveAgents(const ShopWorld& world) {
    for (const ShopCustomer& c : world.customerTemplates) {
        if (!c.root) continue;
        auto* agent = c.root->GetComponent<CustomerMovement>();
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
    if (game) game->Cspawner = out.spawner;

    out.checkout = BuildCheckoutHud(scene);
    const CheckoutHud& c = out.checkout;
    OrderManager* om = scene.CreateObject("OrderManager")->AddComponent<OrderManager>();
    out.orders = om;
    om->OrderedMenuProducts = c.OrderedMenuProducts;
    om->CheckOutCamera = world.CheckOutCamera;
    om->PlayerUiCanvas = hud.PlayerUiCanvas;
    om->CheckOutUiCanvas = c.CheckOutUiCanvas;
    om->FakeBillingScreen = world.FakeBillingScreen;
    om->CustSpawner = out.spawner;
    om->InputPriceManager = c.keypad;
    om->LeaveCheckOutBtn = c.LeaveCheckOutBtn->sceneObject();
    om->TakeCCBtn = c.TakeCCBtn->sceneObject();
    om->CreditCardPos1 = world.CreditCardPos1;
    om->CreditCardPos2 = world.CreditCardPos2;
    om->ShopingBagPos = world.ShopingBagPos;
    om->InputValueLog = c.InputValueLog;
    om->PaymentSuccessfull = c.PaymentSuccessfull;
    om->PaymentWarning = c.PaymentWarning;
    om->CheckOutBtn = c.CheckOutBtn->sceneObject();
    om->GrandTotalTitle = c.GrandTotalTitle;
    om->GrandTotalTxt = c.GrandTotalTxt;
    om->playerStandPos = world.playerStandPos;

    c.LeaveCheckOutBtn->onClick.AddPersistentListener([om] { om->CloseCheckOutPanel(); });
    if (hud.StartChatCusBtn)
        hud.StartChatCusBtn->onClick.AddPersistentListener([om] { om->StartCusChat(); });
    else
        hearth::Log::Error("WireCustomers: the HUD has no start-chat button; the counter cannot be served");
    return out;
}

}  // namespace Hearthline
