/*
 * Builds the office PC's window with its stock, equipment and menu tabs, plus the delivery panel
 * and the arrival notice, and then connects their buttons to the managers. BuildPcHud creates the
 * widgets and collects pointers to them in a PcHud; WirePcHud must run afterwards on that same
 * PcHud, as it hooks up the listeners. Cards and their buttons sit in separate lists that are
 * matched by index, so each builder has to add to its lists together. Positions inside the window
 * come from the catalogue's product and machine numbers, not from the order of the loops. Missing
 * canvases are tolerated: the part that needs one is left out.
 */
#include "game/scenes/PcHud.hpp"

#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FitInCanvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/ProductIcons.hpp"
#include "game/economy/CurrencyUi.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "game/economy/EquipmentDetails.hpp"
#include "game/economy/EquipmentManager.hpp"
#include "game/economy/ItemPriceManager.hpp"
#include "game/economy/ProductDetails.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/kitchen/MenuItemsManager.hpp"
#include "game/scenes/PcArt.hpp"
#include "game/scenes/ShopScene.hpp"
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

// ---- Layout of the PC window (reference canvas units) ----

constexpr glm::vec2 kWindow{1720.0f, 980.0f};
constexpr float kMargin = 40.0f;
constexpr float kTabTop = 140.0f;
constexpr glm::vec2 kTab{350.0f, 96.0f};
constexpr float kPageTop = 256.0f;
// 1720 - 2 * 40 = 1640 units, the width that the stock, equipment and menu grids are all sized to
// fill.
constexpr float kPageWidth = kWindow.x - 2.0f * kMargin;
// 980 - 256 - 30 = 694 units, which leaves 30 free under the page.
constexpr float kPageHeight = kWindow.y - kPageTop - 30.0f;

constexpr int kCardColumns = 7;
constexpr glm::vec2 kCard{226.0f, 277.0f};
// Spreads what seven cards leave over six gaps: (1640 - 1582) / 6, about 9.7. A wider card or an
// eighth column would make the gap negative and the cards overlap.
constexpr float kCardGap = (kPageWidth - kCardColumns * kCard.x) / (kCardColumns - 1);
// Two rows of cards, the 14 between them and 12 of air: 554 + 26 = 580. The cart bar gets the 114
// units left below, so a third row of cards would lie under it.
constexpr float kCartTop = 2.0f * kCard.y + 14.0f + 12.0f;

constexpr glm::vec2 kLicence{262.0f, 680.0f};
constexpr int kEditorRows = 7;
// Two columns fill the page exactly, 2 * 812 + 16 = 1640, and seven rows with gaps of 8 take 692
// of its 694 units.
constexpr glm::vec2 kEditor{812.0f, 92.0f};

constexpr glm::vec4 kSelected = Orange;
constexpr glm::vec4 kUnselected = Rgb(0x9aa7b8);
// Ink at 60 percent opacity, for captions and figures that should stand back from the main text.
const glm::vec4 kSoftInk{Ink.x, Ink.y, Ink.z, 0.6f};

// ---- Small builders ----

ui::Text* Caption(Scene& scene, const std::string& name, Transform* parent, const std::string& text,
                  float size, glm::vec4 color, bool bold = true) {
    // Wrapping is switched off so that a short caption stays on one line even where its rect is
    // tight.
    ui::Text* label = Label(scene, name, parent, text, size, color, bold);
    label->wrap = false;
    return label;
}

// A caption in a rect of its own at position from the parent's top left.
ui::Text* TextAt(Scene& scene, const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size,
                 const std::string& text, float fontSize, glm::vec4 color, bool bold = true,
                 ui::HorizontalAlign align = ui::HorizontalAlign::Center) {
    // Callers measure y downwards from the parent's top, while Widget's offsets grow upwards,
    // hence the minus sign. The other builders here flip y in the same way.
    auto* rect = Widget(scene, name, parent, kTopLeft, {position.x, -position.y}, size);
    auto* label = rect->sceneObject()->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = color;
    // Keeps the text out of the tap test, so that it does not catch taps meant for what lies under
    // it.
    label->raycastTarget = false;
    label->wrap = false;
    label->SetAlignment(align, ui::VerticalAlign::Middle);
    return label;
}

// The three pages get the same rect and lie on top of each other, so just one should be active at
// a time.
SceneObject* Page(Scene& scene, const char* name, Transform* window) {
    auto* page = Widget(scene, name, window, kTopLeft, {kMargin, -kPageTop}, {kPageWidth, kPageHeight});
    return page->sceneObject();
}

// With a caption the icon sits at the left end and the text fills the rest; with an empty caption
// the icon is centred and textSize goes unused. Sizes follow the button's height, so one builder
// serves the tabs as well as the small tick buttons.
ui::Button* IconButton(Scene& scene, const std::string& name, Transform* parent, glm::vec2 position,
                       glm::vec2 size, glm::vec4 face, ui::SpriteRef icon, const std::string& caption,
                       float textSize) {
    // The corner radius is capped: a 96 high tab would get 38.4 and is held to 28, while a 56 high
    // button gets 22.4.
    ui::Button* button = CardButton(scene, name, parent, kTopLeft, {position.x, -position.y}, size, face,
                                    std::min(28.0f, size.y * 0.4f));
    Transform* t = button->transform();
    const float iconSize = size.y * 0.56f;
    const bool iconOnly = caption.empty();
    // Picture's offset counts from the centre. For a 350 by 96 tab the icon lands at -175 + 48 + 4
    // = -123, near the left end.
    Picture(scene, "Icon", t, std::move(icon),
            {iconOnly ? 0.0f : -size.x * 0.5f + size.y * 0.5f + 4.0f, 4.0f}, glm::vec2(iconSize));
    if (!iconOnly) {
        ui::Text* label = Label(scene, "Caption", t, caption, textSize, White, true, true);
        label->wrap = false;
        // The left inset grows with the height, as the icon does, so the caption starts about
        // where the icon ends: 76.8 units in on a tab.
        label->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(size.y * 0.8f, 8.0f, 12.0f, 0.0f);
    }
    return button;
}

// ---- Tabs ----

ui::Image* Tab(Scene& scene, const char* name, Transform* window, int index, ui::SpriteRef icon,
               const char* caption) {
    // Tabs are 368 apart, so the second starts at 40 + 368 = 408.
    ui::Button* button = IconButton(scene, name, window, {kMargin + index * (kTab.x + 18.0f), kTabTop}, kTab,
                                    kUnselected, std::move(icon), caption, 36.0f);
    // Returns the image for recolouring the tab when it is selected. WirePcHud gets the button
    // back from the same object, so the two components must stay together.
    return button->sceneObject()->GetComponent<ui::Image>();
}

// Has to run before the card, cart, licence and editor builders, which hang their widgets on the
// pages made here.
void BuildTabs(Scene& scene, PcHud& pc, Transform* window) {
    pc.StoreBtn = Tab(scene, "StoreBtn", window, 0, Icons::Box(), "STOCK");
    pc.EquipmentBtn = Tab(scene, "EquipmentBtn", window, 1, Icons::Pan(), "EQUIPMENT");
    pc.MenuButton = Tab(scene, "MenuButton", window, 2, Icons::Burger(), "MENU");
    pc.StoreCollection = Page(scene, "StoreCollection", window);
    pc.EquipmentCollection = Page(scene, "EquipmentCollection", window);
    pc.MenuCollection = Page(scene, "MenuCollection", window);
}

// The player's coins, since the walking HUD is hidden at the PC.
void BuildCoinChip(Scene& scene, Transform* window) {
    // Shares the tabs' row: 6 units down and 84 high centres it on their 96. It starts at x 1350,
    // clear of the last tab, which ends at 1126.
    auto* chip = Widget(scene, "PcCoins", window, kTopRight, {-kMargin, -kTabTop - 6.0f}, {330.0f, 84.0f});
    Paint(chip->sceneObject(), Cream, PanelSprite(42.0f), false);
    Picture(scene, "Icon", chip->transform(), Icons::Coin(), {-118.0f, 0.0f}, {72.0f, 72.0f});
    ui::Text* coins = Caption(scene, "PcCoinsText", chip->transform(), "0", 46.0f, Ink);
    coins->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(96.0f, 0.0f, 20.0f, 0.0f);
    // The counter is given the label to write to; the "0" above is just its starting text.
    auto* counter = chip->sceneObject()->AddComponent<CurrencyUi>();
    counter->_coinsText = coins;
}

// ---- The stock tab ----

// Over a card whose machine is not owned: the picture dimmed under a lock, and
// what to buy first over the add button (which still takes the tap, to say so).
void BuildLock(Scene& scene, ProductDetails* card, Transform* t, int machine) {
    // A layer over the whole card that holds both the shade and the pill, so that one object
    // switches them together.
    auto* lock = Filler(scene, "LockedImg", t);
    // Same place and size as the Plate in BuildCard, as the pill below matches the add button.
    // Move either there and it must be moved here too.
    auto* shade =
        Widget(scene, "LockShade", lock->transform(), kTopCentre, {0.0f, -10.0f}, {kCard.x - 20.0f, 100.0f});
    Paint(shade->sceneObject(), glm::vec4(0.16f, 0.18f, 0.24f, 0.55f), ui::Sprite::RoundedRect(22.0f), false);
    Picture(scene, "LockIcon", shade->transform(), PcArt::Lock(), {0.0f, 0.0f}, {76.0f, 76.0f});
    auto* pill =
        Widget(scene, "LockPill", lock->transform(), kTopLeft, {10.0f, -212.0f}, {kCard.x - 20.0f, 56.0f});
    // The final false keeps the pill from catching taps, which is how the add button under it
    // still gets them.
    Paint(pill->sceneObject(), Rgb(0x5b6577), ui::Sprite::RoundedRect(22.0f), false);
    // The machine number is used directly as an index with no check here; BuildCard tests the
    // range before it calls.
    const MachineInfo& m = ProductCatalog::Get().Machines()[size_t(machine)];
    ui::Text* needs = Label(scene, "LockText", pill->transform(),
                            "Needs " + (m.title.empty() ? m.name : m.title), 21.0f, White, true);
    needs->lineSpacing = 0.85f;
    needs->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(8.0f, 0.0f, 8.0f, 0.0f);
    // The layer is left active, so a card starts out looking locked until its LockedImg is
    // switched off.
    card->LockedImg = lock->sceneObject();
}

// The last place of the grid explains how packs come.
void BuildTip(Scene& scene, Transform* page, int slot) {
    // The slot is the number of cards built. After 13 cards it is 13: column 6, row 1, so the tip
    // starts at x 1414 and ends at the page's right edge, 1640.
    const glm::vec2 at{(slot % kCardColumns) * (kCard.x + kCardGap),
                       (slot / kCardColumns) * (kCard.y + 14.0f)};
    auto* rect = Widget(scene, "DeliveryTip", page, kTopLeft, {at.x, -at.y}, kCard);
    Paint(rect->sceneObject(), Rgb(0xdcecf8), ui::Sprite::RoundedRect(28.0f), false);
    Picture(scene, "Icon", rect->transform(), PcArt::Truck(), {0.0f, 70.0f}, {110.0f, 110.0f});
    ui::Text* tip = Label(scene, "TipText", rect->transform(),
                          "Each pack is delivered on its own. Follow it on the delivery panel.", 23.0f,
                          Rgb(0x2f5f80), true);
    tip->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(14.0f, 14.0f, 14.0f, 140.0f);
}

void BuildCard(Scene& scene, PcHud& pc, const ProductInfo& p) {
    // The product number picks the place: product 9 goes to column 2, row 1, at about x 471 and y
    // 291. Numbers should be unique and run from 0 without holes, or cards would overlap and the
    // tip could land on one.
    const int type = p.productType;
    const std::string n = std::to_string(type);
    const glm::vec2 at{(type % kCardColumns) * (kCard.x + kCardGap),
                       (type / kCardColumns) * (kCard.y + 14.0f)};
    auto* rect =
        Widget(scene, "ProductCard" + n, pc.StoreCollection->transform(), kTopLeft, {at.x, -at.y}, kCard);
    Paint(rect->sceneObject(), White, PanelSprite(28.0f), false);
    Transform* t = rect->transform();

    auto* plate = Widget(scene, "Plate", t, kTopCentre, {0.0f, -10.0f}, {kCard.x - 20.0f, 100.0f});
    Paint(plate->sceneObject(), Rgb(0xfdf1e0), ui::Sprite::RoundedRect(22.0f), false);
    Picture(scene, "ProductIcon", plate->transform(), ProductIcon(type), {0.0f, 0.0f}, {92.0f, 92.0f});
    ui::Text* name =
        TextAt(scene, "ProductName" + n, t, {8.0f, 112.0f}, {kCard.x - 16.0f, 62.0f}, p.name, 25.0f, Ink);
    // TextAt turns wrapping off; names may need a second line, so it is turned on again here, with
    // tighter spacing to fit the 62 units.
    name->wrap = true;
    name->lineSpacing = 0.9f;

    // Pictures in this strip are placed from its centre and texts from its left edge. The strip is
    // 206 wide, so the box icon at -78 covers 10 to 40 and its text starts at 46; the clock at 18
    // covers 108 to 134 and the time starts at 138.
    auto* info = Widget(scene, "PackInfo", t, kTopLeft, {10.0f, -176.0f}, {kCard.x - 20.0f, 30.0f});
    Picture(scene, "BoxIcon", info->transform(), Icons::Box(), {-78.0f, 0.0f}, {30.0f, 30.0f});
    TextAt(scene, "Units" + n, info->transform(), {46.0f, 0.0f}, {60.0f, 30.0f},
           "x" + std::to_string(p.unitsPerPack), 24.0f, kSoftInk, true, ui::HorizontalAlign::Left);
    Picture(scene, "ClockIcon", info->transform(), PcArt::Clock(), {18.0f, 0.0f}, {26.0f, 26.0f}, kSoftInk);
    TextAt(scene, "Time" + n, info->transform(), {138.0f, 0.0f}, {70.0f, 30.0f},
           DeliveryManager::FormatRemaining(float(p.deliveryTime)), 24.0f, kSoftInk, true,
           ui::HorizontalAlign::Left);

    ui::Button* add = IconButton(scene, "AddToCart" + n, t, {10.0f, 212.0f}, {kCard.x - 20.0f, 56.0f}, Green,
                                 PcArt::Cart(), "$" + std::to_string(p.packPrice), 32.0f);
    // This list and pc.cards each gain one entry per call. WirePcHud pairs them by index, so an
    // early return between the two would tie buttons to the wrong cards.
    pc.addButtons.push_back(add);

    auto* card = rect->sceneObject()->AddComponent<ProductDetails>();
    card->ProductName = p.name;
    card->Avatar = ProductIcon(type);
    card->DeliveryTime = p.deliveryTime;
    card->productPrice = p.packPrice;
    card->productType = type;
    card->StockToAdd = p.unitsPerPack;
    // A plain number is cast to the enum, so the catalogue's machine numbers have to agree with
    // the values of ProductEquip.
    card->_EquipType = static_cast<ProductDetails::ProductEquip>(p.machine);
    // A product whose machine number lies outside the range, such as -1, gets no lock. The test
    // also guards BuildLock's indexing.
    if (p.machine >= 0 && p.machine < ProductCatalog::kMachineCount) BuildLock(scene, card, t, p.machine);
    pc.cards.push_back(card);
}

void BuildCart(Scene& scene, PcHud& pc) {
    auto* bar = Widget(scene, "CartBar", pc.StoreCollection->transform(), kTopLeft, {0.0f, -kCartTop},
                       {kPageWidth, kPageHeight - kCartTop});
    Paint(bar->sceneObject(), Cream, PanelSprite(32.0f), false);
    Transform* t = bar->transform();
    // The bar is 694 - 580 = 114 units high. The badge is 24 less, 90, so it ends at x 110 and the
    // captions beside it start at h + 20 = 134.
    const float h = kPageHeight - kCartTop;
    auto* badge = Widget(scene, "CartBadge", t, kLeft, {20.0f, 0.0f}, {h - 24.0f, h - 24.0f});
    Paint(badge->sceneObject(), Blue, ui::Sprite::Circle(), false);
    Picture(scene, "Icon", badge->transform(), PcArt::Cart(), {0.0f, 0.0f}, glm::vec2(h * 0.5f));

    TextAt(scene, "PacksCaption", t, {h + 20.0f, 14.0f}, {180.0f, 30.0f}, "PACKS", 24.0f, kSoftInk, true,
           ui::HorizontalAlign::Left);
    pc.TotalItemsInCartTxt = TextAt(scene, "TotalItemsInCartTxt", t, {h + 20.0f, 42.0f}, {180.0f, 56.0f}, "0",
                                    48.0f, Ink, true, ui::HorizontalAlign::Left);
    TextAt(scene, "TotalCaption", t, {h + 220.0f, 14.0f}, {260.0f, 30.0f}, "TOTAL", 24.0f, kSoftInk, true,
           ui::HorizontalAlign::Left);
    pc.TotalItemsPriceTxt = TextAt(scene, "TotalItemsPriceTxt", t, {h + 220.0f, 42.0f}, {260.0f, 56.0f}, "$0",
                                   48.0f, Rgb(0x2f9e4a), true, ui::HorizontalAlign::Left);

    // Both buttons are centred in height, (114 - 84) / 2 = 15 from the top. This one covers x 980
    // to 1260 and the buy button 1280 to 1620, which leaves 20 between them and 20 at the end.
    pc.ClearCartBtn = IconButton(scene, "ClearCartBtn", t, {kPageWidth - 660.0f, (h - 84.0f) * 0.5f},
                                 {280.0f, 84.0f}, Red, PcArt::Trash(), "CLEAR", 36.0f);
    pc.BuyBtn = IconButton(scene, "BuyBtn", t, {kPageWidth - 360.0f, (h - 84.0f) * 0.5f}, {340.0f, 84.0f},
                           Green, Icons::Coin(), "BUY NOW", 38.0f);
}

// ---- The equipment tab ----

void BuildLicence(Scene& scene, PcHud& pc, const MachineInfo& m) {
    const std::string n = std::to_string(m.machine);
    // Six cards and five gaps fill the page: (1640 - 1572) / 5 = 13.6. The machine number is the
    // column, so number 5 ends exactly at 1640 and a number 6 would fall outside the page.
    const float gap = (kPageWidth - 6.0f * kLicence.x) / 5.0f;
    auto* rect = Widget(scene, "EquipmentCard" + n, pc.EquipmentCollection->transform(), kTopLeft,
                        {m.machine * (kLicence.x + gap), 0.0f}, kLicence);
    Paint(rect->sceneObject(), White, PanelSprite(30.0f), false);
    Transform* t = rect->transform();

    auto* stage = Widget(scene, "Stage", t, kTopCentre, {0.0f, -14.0f}, {kLicence.x - 28.0f, 250.0f});
    Paint(stage->sceneObject(), Rgb(0xe3eef8), ui::Sprite::RoundedRect(24.0f), false);
    Picture(scene, "MachineIcon", stage->transform(), PcArt::Machine(m.machine), {0.0f, 0.0f},
            {226.0f, 226.0f});
    ui::Text* title = TextAt(scene, "MachineName" + n, t, {10.0f, 270.0f}, {kLicence.x - 20.0f, 84.0f},
                             m.title.empty() ? m.name : m.title, 32.0f, Ink);
    title->wrap = true;
    title->lineSpacing = 0.9f;

    TextAt(scene, "MakesCaption", t, {10.0f, 362.0f}, {kLicence.x - 20.0f, 28.0f}, "MAKES", 22.0f, kSoftInk);
    const auto& products = m.products;
    const float icon = 60.0f, step = 60.0f;
    // Offset of the first icon that centres the row: three products stand at -60, 0 and 60, a
    // single one at 0. Four take 240 of the row's 242 units; more would stick out. With no
    // products the loop draws nothing and the list text stays empty.
    const float left = -(float(products.size()) - 1.0f) * step * 0.5f;
    auto* row = Widget(scene, "Makes", t, kTopCentre, {0.0f, -396.0f}, {kLicence.x - 20.0f, icon});
    std::string names;
    for (size_t i = 0; i < products.size(); ++i) {
        Picture(scene, "Product" + std::to_string(products[i]), row->transform(), ProductIcon(products[i]),
                {left + float(i) * step, 0.0f}, glm::vec2(icon));
        names += (i ? ", " : "") + ProductCatalog::Get().ProductName(products[i]);
    }
    ui::Text* list = TextAt(scene, "MakesList" + n, t, {14.0f, 466.0f}, {kLicence.x - 28.0f, 100.0f}, names,
                            23.0f, kSoftInk, false);
    list->wrap = true;
    // Replaces the middle alignment set by TextAt, so a short list starts right under the icons
    // instead of sinking in its 100 unit box.
    list->verticalAlign = ui::VerticalAlign::Top;

    ui::Button* buy =
        IconButton(scene, "BuyEquipment" + n, t, {14.0f, kLicence.y - 96.0f}, {kLicence.x - 28.0f, 80.0f},
                   Green, Icons::Coin(), "$" + std::to_string(m.licencePrice), 36.0f);
    pc.buyButtons.push_back(buy);
    // Lies exactly over the buy button, with the same corner and size. The two are meant to take
    // turns, so EquipmentDetails gets both objects.
    auto* owned =
        Widget(scene, "Owned" + n, t, kTopLeft, {14.0f, -(kLicence.y - 96.0f)}, {kLicence.x - 28.0f, 80.0f});
    Paint(owned->sceneObject(), Rgb(0xdff3e3), ui::Sprite::RoundedRect(26.0f), false);
    Picture(scene, "Icon", owned->transform(), PcArt::Check(), {-76.0f, 2.0f}, {48.0f, 48.0f}, Rgb(0x2f9e4a));
    Caption(scene, "Caption", owned->transform(), "OWNED", 34.0f, Rgb(0x2f9e4a))
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(60.0f, 0.0f, 0.0f, 0.0f);
    // Starts hidden, so that the price button is what shows on a new card.
    owned->sceneObject()->SetActive(false);

    auto* card = rect->sceneObject()->AddComponent<EquipmentDetails>();
    card->equipmentPrice = m.licencePrice;
    card->equipmentType = m.machine;
    card->BuyButton = buy->sceneObject();
    card->Owned = owned->sceneObject();
    // Added once per call like pc.buyButtons, to keep the indexes of the two lists in step.
    pc.licences.push_back(card);
}

// ---- The menu tab ----

ui::Slider* BuildSlider(Scene& scene, const std::string& name, Transform* parent, glm::vec2 position) {
    auto* track = Widget(scene, name, parent, kTopLeft, {position.x, -position.y}, {200.0f, 22.0f});
    // The track is painted without the final false that the fill and the knob get, so it is the
    // part that takes the touch.
    Paint(track->sceneObject(), Rgb(0xd9e2ec), ui::Sprite::RoundedRect(11.0f));
    auto* fill = Filler(scene, "Fill", track->transform());
    Paint(fill->sceneObject(), Orange, ui::Sprite::RoundedRect(11.0f), false);
    auto* knob = Widget(scene, "Handle", track->transform(), kLeft, {0.0f, 0.0f}, {46.0f, 46.0f});
    // Puts the knob's middle on its anchor point; with its left edge there, it would sit half a
    // knob to the right of the value.
    knob->pivot = {0.5f, 0.5f};
    Paint(knob->sceneObject(), White, CardSprite(23.0f, 4.0f, "knob"), false);
    auto* slider = track->sceneObject()->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = knob;
    // Prices move in steps of one. The range is not set here: the lowest and highest price go to
    // the ItemPriceManager in BuildEditor.
    slider->SetWholeNumbers(true);
    return slider;
}

void BuildEditor(Scene& scene, PcHud& pc, const ProductInfo& p) {
    const int type = p.productType;
    const std::string n = std::to_string(type);
    // This grid fills downwards first, unlike the stock cards: product 9 goes to column 1, row 2,
    // at x 828 and y 200.
    const glm::vec2 at{(type / kEditorRows) * (kEditor.x + 16.0f), (type % kEditorRows) * (kEditor.y + 8.0f)};
    auto* rect =
        Widget(scene, "ItemPrice" + n, pc.MenuCollection->transform(), kTopLeft, {at.x, -at.y}, kEditor);
    Paint(rect->sceneObject(), White, PanelSprite(24.0f), false);
    Transform* t = rect->transform();

    auto* plate = Widget(scene, "Plate", t, kLeft, {10.0f, 0.0f}, {74.0f, 74.0f});
    Paint(plate->sceneObject(), Rgb(0xfdf1e0), ui::Sprite::RoundedRect(18.0f), false);
    Picture(scene, "ProductIcon", plate->transform(), ProductIcon(type), {0.0f, 0.0f}, {64.0f, 64.0f});
    TextAt(scene, "ItemName" + n, t, {96.0f, 10.0f}, {250.0f, 40.0f}, p.name, 27.0f, Ink, true,
           ui::HorizontalAlign::Left);
    TextAt(scene, "StockCaption", t, {96.0f, 52.0f}, {80.0f, 30.0f}, "STOCK", 20.0f, kSoftInk, true,
           ui::HorizontalAlign::Left);
    ui::Text* stock = TextAt(scene, "CurrentStock" + n, t, {170.0f, 50.0f}, {90.0f, 32.0f}, "0", 26.0f, Ink,
                             true, ui::HorizontalAlign::Left);

    TextAt(scene, "MarketCaption", t, {350.0f, 14.0f}, {96.0f, 28.0f}, "MARKET", 20.0f, kSoftInk);
    ui::Text* market =
        TextAt(scene, "MarketPrice" + n, t, {350.0f, 42.0f}, {96.0f, 38.0f}, "$0", 30.0f, kSoftInk);

    // 35 down plus half of the track's 22 is 46, the middle of the 92 high row. The track ends at
    // x 666, just before the price text at 672.
    ui::Slider* slider = BuildSlider(scene, "PriceSlider" + n, t, {466.0f, 35.0f});
    ui::Text* price =
        TextAt(scene, "Price" + n, t, {672.0f, 22.0f}, {70.0f, 48.0f}, "$0", 36.0f, Rgb(0x2f9e4a));
    // The empty caption makes IconButton centre the tick, and the text size of 0 is never used.
    ui::Button* set = IconButton(scene, "SetPrice" + n, t, {744.0f, 14.0f}, {60.0f, 64.0f}, Green,
                                 PcArt::Check(), "", 0.0f);

    auto* editor = rect->sceneObject()->AddComponent<ItemPriceManager>();
    editor->ItemType = type;
    editor->ItemMinValue = p.minPrice;
    editor->ItemMaxValue = p.maxPrice;
    editor->ItemMarketPrice = p.marketPrice;
    editor->PriceSlider = slider;
    editor->PriceTxt = price;
    editor->MarketPriceTxt = market;
    editor->CurrentStock = stock;
    editor->SetPriceBtn = set->sceneObject();
    // The editor, its slider and its tick button go into three lists that WirePcHud walks with one
    // index, so add to all three or to none.
    pc.editors.push_back(editor);
    pc.sliders.push_back(slider);
    pc.setPriceButtons.push_back(set);
}

// The free place of the menu's grid says how prices work.
void BuildMenuTip(Scene& scene, Transform* page, int slot) {
    // Must use the same formula as BuildEditor. Slot 13 gives column 1, row 6, at x 828 and y 600,
    // the last place of the grid.
    const glm::vec2 at{(slot / kEditorRows) * (kEditor.x + 16.0f), (slot % kEditorRows) * (kEditor.y + 8.0f)};
    auto* rect = Widget(scene, "PriceTip", page, kTopLeft, {at.x, -at.y}, kEditor);
    Paint(rect->sceneObject(), Rgb(0xdcecf8), ui::Sprite::RoundedRect(24.0f), false);
    auto* badge = Widget(scene, "Badge", rect->transform(), kLeft, {14.0f, 0.0f}, {64.0f, 64.0f});
    Paint(badge->sceneObject(), Green, ui::Sprite::Circle(), false);
    Picture(scene, "Icon", badge->transform(), PcArt::Check(), {0.0f, 0.0f}, {40.0f, 40.0f});
    ui::Text* tip = Label(scene, "TipText", rect->transform(),
                          "Slide to a price, then tick it to keep it. Customers pay the price you keep.",
                          24.0f, Rgb(0x2f5f80), true);
    tip->horizontalAlign = ui::HorizontalAlign::Left;
    tip->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(96.0f, 6.0f, 18.0f, 6.0f);
}

void BuildStore(PcHud& pc, SceneObject* canvas) {
    // The manager sits on the canvas, not on a page, so hiding a page when the tab changes does
    // not switch it off as well.
    pc.store = canvas->AddComponent<StoreManager>();
    // Copies what the other builders left in pc, so it has to run after the tabs, the cart bar and
    // the editors; a field filled later would not reach the manager.
    StoreManager* s = pc.store;
    s->StoreCollection = pc.StoreCollection;
    s->EquipmentCollection = pc.EquipmentCollection;
    s->MenuCollection = pc.MenuCollection;
    s->StoreBtn = pc.StoreBtn;
    s->EquipmentBtn = pc.EquipmentBtn;
    s->MenuButton = pc.MenuButton;
    s->ClearCartBtn = pc.ClearCartBtn;
    s->SelColor = kSelected;
    s->UnSelColor = kUnselected;
    s->TotalItemsInCartTxt = pc.TotalItemsInCartTxt;
    s->TotalItemsPriceTxt = pc.TotalItemsPriceTxt;
    s->AllItems = pc.editors;
}

// ---- The delivery panel ----

// Left of the play area, under the quest card and above the stick.
constexpr glm::vec2 kDeliverySpot{40.0f, -432.0f};
constexpr glm::vec2 kDeliveryPanel{450.0f, 262.0f};

void BuildDeliveryPanel(Scene& scene, PcHud& pc, Transform* parent) {
    auto* rect = Widget(scene, "StockDeliveryPanel", parent, kTopLeft, kDeliverySpot, kDeliveryPanel);
    pc.StockDeliveryPanel = rect->sceneObject();
    Paint(pc.StockDeliveryPanel, Cream, PanelSprite(40.0f), false);
    Transform* p = rect->transform();

    auto* header = Widget(scene, "StockDeliveryHeader", p, kTopCentre, {0.0f, -12.0f},
                          {kDeliveryPanel.x - 24.0f, 60.0f});
    Paint(header->sceneObject(), Blue, CardSprite(24.0f, 6.0f), false);
    Picture(scene, "TruckIcon", header->transform(), PcArt::Truck(), {-160.0f, 2.0f}, {58.0f, 58.0f});
    Caption(scene, "StockDeliveryTitle", header->transform(), "DELIVERY", 34.0f, White)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(60.0f, 4.0f, 0.0f, 0.0f);

    auto* plate = Widget(scene, "StockDeliveryPlate", p, kTopLeft, {20.0f, -84.0f}, {92.0f, 92.0f});
    Paint(plate->sceneObject(), Rgb(0xfde3c4), ui::Sprite::RoundedRect(22.0f), false);
    // Product 0 is a stand-by picture, as the empty name and "0:00" are stand-by texts. The panel
    // is hidden until there is a pack to show.
    pc.StockDeliveryAvatar = Picture(scene, "StockDeliveryAvatar", plate->transform(), ProductIcon(0),
                                     {0.0f, 0.0f}, {78.0f, 78.0f});
    pc.StockDeliveryName = TextAt(scene, "StockDeliveryName", p, {130.0f, 84.0f}, {300.0f, 32.0f}, "", 27.0f,
                                  kSoftInk, true, ui::HorizontalAlign::Left);
    pc.StockDeliveryTime = TextAt(scene, "StockDeliveryTime", p, {130.0f, 114.0f}, {300.0f, 62.0f}, "0:00",
                                  58.0f, Ink, true, ui::HorizontalAlign::Left);

    // 262 - 80 = 182 from the top; with buttons 66 high that leaves 14 below them. They span x 16
    // to 216 and 234 to 434, with 16 at either side of the panel.
    const float buttonsAt = kDeliveryPanel.y - 80.0f;
    // The caption is made from DeliveryManager's own constant, so a new price there shows up here
    // without an edit.
    pc.DeliveryCoinBtn = IconButton(scene, "DeliveryCoinBtn", p, {16.0f, buttonsAt}, {200.0f, 66.0f}, Gold,
                                    Icons::Coin(), std::to_string(DeliveryManager::kSpeedUpPrice), 34.0f);
    pc.DeliveryAdBtn = IconButton(scene, "DeliveryAdBtn", p, {kDeliveryPanel.x - 216.0f, buttonsAt},
                                  {200.0f, 66.0f}, Purple, Icons::Video(), "SKIP", 34.0f);

    // Slides in from the left edge for each pack and whenever it shows again.
    pc.PanelAnim = pc.StockDeliveryPanel->AddComponent<hearth::TweenAnimation>();
    pc.PanelAnim->type = hearth::TweenAnimationType::LocalMove;
    // The shift has to exceed the panel's left offset plus its width, 40 + 450 = 490, for it to
    // start wholly out of view. Raise it if the panel gets wider.
    pc.PanelAnim->from = {-540.0f, 0.0f, 0.0f};
    pc.PanelAnim->to = {0.0f, 0.0f, 0.0f};
    pc.PanelAnim->duration = 0.4f;
    pc.PanelAnim->ease = hearth::Ease::OutBack;
    // The slide does not start by itself; WirePcHud hands this tween to DeliveryManager.
    pc.PanelAnim->autoPlay = false;
    pc.StockDeliveryPanel->SetActive(false);
}

void BuildNotifier(Scene& scene, PcHud& pc, Transform* parent) {
    auto* rect =
        Widget(scene, "StockDeliveryNotifier", parent, kTopCentre, {0.0f, -282.0f}, {680.0f, 116.0f});
    pc.StockDeliveryNotifier = rect->sceneObject();
    Paint(pc.StockDeliveryNotifier, Blue, CardSprite(40.0f, 10.0f), false);
    Picture(scene, "NoticeIcon", rect->transform(), PcArt::Truck(), {-262.0f, 4.0f}, {88.0f, 88.0f});
    Caption(scene, "NoticeText", rect->transform(), "STOCK ARRIVED!", 50.0f, White)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(110.0f, 12.0f, 20.0f, 0.0f);
    // Grows from 0.6 to full size, and OutBack carries it slightly past before it settles. Unlike
    // the panel's slide, no pointer to this tween is kept in pc, and its autoPlay is left at the
    // default.
    auto* pop = pc.StockDeliveryNotifier->AddComponent<hearth::TweenAnimation>();
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.6f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.3f;
    pop->ease = hearth::Ease::OutBack;
    pc.StockDeliveryNotifier->SetActive(false);
}

}  // namespace

PcHud BuildPcHud(Scene& scene, const ShopHud& hud) {
    PcHud pc;
    // The window itself is made elsewhere and looked up by name. Without the canvas or a child
    // called PcWindow the whole block is skipped and pc.store is never assigned, which WirePcHud
    // checks for.
    Transform* window = hud.PcUiCanvas ? hud.PcUiCanvas->transform()->Find("PcWindow") : nullptr;
    if (window) {
        window->sceneObject()->AddComponent<ui::FitInCanvas>();
        BuildTabs(scene, pc, window);
        BuildCoinChip(scene, window);
        for (const ProductInfo& p : ProductCatalog::Get().Products()) BuildCard(scene, pc, p);
        // The tip is drawn just when the last row has room: 13 cards leave a remainder of 6 and it
        // takes slot 13; 14 cards leave 0 and there is no tip.
        if (pc.cards.size() % kCardColumns != 0)
            BuildTip(scene, pc.StoreCollection->transform(), int(pc.cards.size()));
        BuildCart(scene, pc);
        for (const MachineInfo& m : ProductCatalog::Get().Machines()) BuildLicence(scene, pc, m);
        // Comes after the licence loop because the next two lines hand over the finished lists.
        pc.equipment = pc.EquipmentCollection->AddComponent<EquipmentManager>();
        pc.equipment->Equipments = pc.licences;
        pc.equipment->AllBuyBtns = pc.buyButtons;
        for (const ProductInfo& p : ProductCatalog::Get().Products()) BuildEditor(scene, pc, p);
        if (pc.editors.size() % kEditorRows != 0)
            BuildMenuTip(scene, pc.MenuCollection->transform(), int(pc.editors.size()));
        // Hidden once their contents are built, which leaves the stock page as the one showing at
        // the start.
        pc.EquipmentCollection->SetActive(false);
        pc.MenuCollection->SetActive(false);
        BuildStore(pc, hud.PcUiCanvas);
    }
    // These two hang on other canvases, so they are built even if the PC window is missing, and
    // they do not vanish with it.
    if (hud.PlayerUiCanvas) BuildDeliveryPanel(scene, pc, hud.PlayerUiCanvas->transform());
    if (hud.OverlayCanvas) BuildNotifier(scene, pc, hud.OverlayCanvas->transform());
    return pc;
}

void WirePcHud(Scene& scene, PcHud& pc, ShopSceneParts& parts) {
    // Created before the store check below, so deliveries have their manager with or without a PC
    // window.
    pc.delivery = scene.CreateObject("DeliveryManager")->AddComponent<DeliveryManager>();
    DeliveryManager* d = pc.delivery;
    d->DeliveryPanel = pc.StockDeliveryPanel;
    d->PanelAnim = pc.PanelAnim;
    d->RemainingTime = pc.StockDeliveryTime;
    d->Avatar = pc.StockDeliveryAvatar;
    d->AvatarName = pc.StockDeliveryName;
    d->DeliveryNotifier = pc.StockDeliveryNotifier;
    // The buttons exist only if the player canvas did, hence the tests. The listeners hold bare
    // pointers, so the manager must live at least as long as the buttons.
    if (pc.DeliveryCoinBtn) pc.DeliveryCoinBtn->onClick.AddPersistentListener([d] { d->SpeedUpWithCoin(); });
    if (pc.DeliveryAdBtn) pc.DeliveryAdBtn->onClick.AddPersistentListener([d] { d->_SpeedDeliveryReward(); });

    StoreManager* s = pc.store;
    // No store means that BuildPcHud found no window. The tabs, the cart buttons and pc.equipment
    // used below would then not exist, so the wiring stops here.
    if (!s) return;
    s->CloseBtn = parts.hud.ClosePcBtn;
    // The tab fields point to images, so the button is fetched from the same object.
    pc.StoreBtn->sceneObject()->GetComponent<ui::Button>()->onClick.AddPersistentListener(
        [s] { s->OpenStoreItem(); });
    pc.EquipmentBtn->sceneObject()->GetComponent<ui::Button>()->onClick.AddPersistentListener(
        [s] { s->OpenEquipItems(); });
    pc.MenuButton->sceneObject()->GetComponent<ui::Button>()->onClick.AddPersistentListener(
        [s] { s->OpenMenuItems(); });
    pc.ClearCartBtn->onClick.AddPersistentListener([s] { s->ClearCart(); });
    pc.BuyBtn->onClick.AddPersistentListener([s] { s->BuyItemsInCart(); });

    for (size_t i = 0; i < pc.cards.size(); ++i) {
        ProductDetails* card = pc.cards[i];
        card->storeManager = s;
        // Button i belongs to card i. The lambda copies the card's pointer, not the index, so each
        // button keeps its own card after the loop moves on.
        pc.addButtons[i]->onClick.AddPersistentListener([card] { card->AddToCart(); });
    }
    EquipmentManager* e = pc.equipment;
    // Looked up in the scene at this moment, so the MenuItemsManager should already have been
    // created when the wiring runs.
    e->menuItems = scene.FindObjectOfType<MenuItemsManager>();
    for (size_t i = 0; i < pc.licences.size(); ++i) {
        EquipmentDetails* card = pc.licences[i];
        card->equipmentManager = e;
        pc.buyButtons[i]->onClick.AddPersistentListener([card] { card->BuyEquipment(); });
    }
    for (size_t i = 0; i < pc.editors.size(); ++i) {
        ItemPriceManager* editor = pc.editors[i];
        // The new value passed by the slider is ignored, as the editor got a pointer to the slider
        // itself in BuildEditor. Dragging calls UpdatePrice, while SetValue waits for a tap on the
        // tick.
        pc.sliders[i]->onValueChanged.AddPersistentListener([editor](float) { editor->UpdatePrice(); });
        pc.setPriceButtons[i]->onClick.AddPersistentListener([editor] { editor->SetValue(); });
    }
}

}  // namespace Hearthline
