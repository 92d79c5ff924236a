/*
 * Builds the shop's HUD as scene objects and connects it to the two managers that run it.
 * BuildShopHud makes the canvases and lets one helper per area fill them, each storing what others
 * need in the ShopHud it is given. WireShopHud then copies those pointers into GameUIManager and
 * GameManager and binds the button clicks, so it needs a fully built ShopHud. Parts that appear on
 * demand, such as context buttons, warning, pause menu and PC screen, are built once and left
 * inactive. Four canvases are layered by sort order: player and PC at 0, tutorial at 5, overlay at
 * 10.
 */
#include "game/scenes/ShopHud.hpp"

#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FitInCanvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyUi.hpp"
#include "game/overlay/FrameRateOverlay.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/HudStyle.hpp"
#include "game/shop/SaveStatusBanner.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

// Where the context buttons appear: one place under the right thumb, since
// the PC, the sign and the counter are far apart and never offered together.
constexpr glm::vec2 kContextSpot{-60.0f, 80.0f};
constexpr glm::vec2 kContextSize{250.0f, 230.0f};

// Makes a canvas object at the top of the scene. A higher sortOrder draws over a lower one, which
// is what keeps the pause menu and warnings above the PC screen.
SceneObject* MakeCanvas(Scene& scene, const char* name, int sortOrder) {
    SceneObject* obj = scene.CreateObject(name);
    obj->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
    obj->AddComponent<ui::RectTransform>();
    return obj;
}

// A context button: a coloured card with its icon and a caption.
ui::Button* ContextButton(Scene& scene, const char* name, Transform* parent, glm::vec4 face,
                          ui::SpriteRef icon, const char* caption) {
    ui::Button* button =
        CardButton(scene, name, parent, kBottomRight, kContextSpot, kContextSize, face, 36.0f);
    Transform* t = button->transform();
    Picture(scene, "Icon", t, std::move(icon), {0.0f, 38.0f}, {128.0f, 128.0f});
    // Stretch takes its insets as left, bottom, right, top. On the 230 tall card the caption gets
    // the band from 26 to 70 above the lower edge (230 - 160), and the icon begins at 115 + 38 -
    // 64 = 89, so the two do not touch.
    Label(scene, "Caption", t, caption, 34.0f, White, true, true)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(8.0f, 26.0f, 8.0f, 160.0f);
    Breathe(button->sceneObject());
    // Starts hidden; GameUIManager is handed the button's object in WireShopHud.
    button->sceneObject()->SetActive(false);
    return button;
}

// A wide pill with an icon on the left and its caption beside it.
ui::Button* PillButton(Scene& scene, const char* name, Transform* parent, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 face, ui::SpriteRef icon,
                       const char* caption, float textSize) {
    // Corner, icon and caption inset are fractions of the height, so a pill keeps its look at any
    // size. At 130 tall the icon is 75.4 wide with its centre 80.6 from the left edge, and so ends
    // at about 118; the caption's area starts at 117.
    ui::Button* button = CardButton(scene, name, parent, anchor, position, size, face, size.y * 0.36f);
    Transform* t = button->transform();
    float iconSize = size.y * 0.58f;
    Picture(scene, "Icon", t, std::move(icon), {-size.x * 0.5f + size.y * 0.62f, 5.0f}, glm::vec2(iconSize));
    Label(scene, "Caption", t, caption, textSize, White, true, true)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(size.y * 0.9f, 12.0f, 24.0f, 0.0f);
    return button;
}

// The joystick's pad: a dark disc, a light ring and four arrows pointing outwards. Only the alpha
// of the tint is used, multiplied into each colour so that the whole pad fades together; its red,
// green and blue have no effect.
ui::SpriteRef StickBase() {
    return ui::Sprite::Icon(
        [](ui::Painter& p, const ui::Rect& r, glm::vec4 c) {
            glm::vec2 centre = r.center();
            float rad = r.width() * 0.5f;
            p.FillCircle(centre, rad, {0.16f, 0.12f, 0.1f, 0.22f * c.a});
            p.StrokeCircle(centre, rad - 4.0f, {1.0f, 1.0f, 1.0f, 0.6f * c.a}, 6.0f);
            glm::vec4 arrow{1.0f, 1.0f, 1.0f, 0.7f * c.a};
            // Distances from the centre as parts of the radius: arrow tip, arrow base and half the
            // base's width. With the 300 wide pad the radius is 150, so an arrow runs from 99 to
            // 123 and is 36 wide. Painter y grows downwards, so -a is the upper arrow. The four
            // triangles list their corners in the same turning direction; keep that when changing
            // one.
            float a = rad * 0.82f, b = rad * 0.66f, w = rad * 0.12f;
            p.FillTriangle(centre + glm::vec2(0, -a), centre + glm::vec2(w, -b), centre + glm::vec2(-w, -b),
                           arrow);
            p.FillTriangle(centre + glm::vec2(0, a), centre + glm::vec2(-w, b), centre + glm::vec2(w, b),
                           arrow);
            p.FillTriangle(centre + glm::vec2(-a, 0), centre + glm::vec2(-b, -w), centre + glm::vec2(-b, w),
                           arrow);
            p.FillTriangle(centre + glm::vec2(a, 0), centre + glm::vec2(b, w), centre + glm::vec2(b, -w),
                           arrow);
        },
        "StickBase");
}

// The joystick's knob: a drop shadow, the disc in the tint colour and a lighter shine set a little
// above the middle. There are two ways to paint it, by the tint's alpha, and they have to be kept
// looking alike.
ui::SpriteRef StickKnob() {
    return ui::Sprite::Icon(
        [](ui::Painter& p, const ui::Rect& r, glm::vec4 c) {
            const glm::vec2 centre = r.center(), drop{0.0f, 6.0f};
            const float rad = r.width() * 0.5f;
            const glm::vec2 shine = centre + glm::vec2(0.0f, -rad * 0.2f);
            const glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.2f * c.a}, gloss{1.0f, 1.0f, 1.0f, 0.35f * c.a};
            if (c.a < 0.999f) {  // see-through: each layer shows through the next
                p.FillCircle(centre + drop, rad, shadow);
                p.FillCircle(centre, rad, c);
                p.FillCircle(shine, rad * 0.72f, gloss);
                return;
            }
            // Only what shows: the shadow's crescent below the knob, the knob
            // round its shine, the shine in the colour it gives the knob.
            const float in = rad * 0.72f - 1.0f;
            // Each hole is one unit smaller than the shape that covers it, so the layers overlap
            // slightly and no gap shows at the seams. For the 128 wide knob the shine's radius is
            // 46.08 and the hole under it 45.08.
            p.FillBand({r.min + drop, r.max + drop}, rad, {r.min + glm::vec2(1.0f), r.max - glm::vec2(1.0f)},
                       rad - 1.0f, shadow);
            p.FillBand(r, rad, {shine - glm::vec2(in), shine + glm::vec2(in)}, in, c);
            // White at 0.35 over an opaque colour equals this mix, so one fill replaces two: a
            // channel of 0.6 becomes 0.6 + 0.4 * 0.35 = 0.74. It holds only for an opaque tint,
            // which is why the branch above comes first.
            p.FillCircle(shine, rad * 0.72f, glm::mix(c, glm::vec4(1.0f), 0.35f));
        },
        "StickKnob");
}

void BuildCoinCounter(Scene& scene, ShopHud& hud, Transform* root) {
    auto* panel = Widget(scene, "CoinCounter", root, kTopLeft, {40.0f, -36.0f}, {360.0f, 100.0f});
    Paint(panel->sceneObject(), Cream, PanelSprite(50.0f), false);
    auto* coin = Widget(scene, "CoinIcon", panel->transform(), {0.0f, 0.5f}, {6.0f, 0.0f}, {92.0f, 92.0f});
    Paint(coin->sceneObject(), White, Icons::Coin(), false);
    hud.coinsText = Label(scene, "CoinsText", panel->transform(), "0", 54.0f, Ink);
    // The coin icon ends at 6 + 92 = 98, so the number starts at 104. Without wrapping, a long
    // amount stays on one line.
    hud.coinsText->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(104.0f, 0.0f, 24.0f, 0.0f);
    hud.coinsText->wrap = false;
    hud.currencyUi = panel->sceneObject()->AddComponent<CurrencyUi>();
    hud.currencyUi->_coinsText = hud.coinsText;
}

// Sits 20 under the coin counter, which ends at 36 + 100 = 136 below the top edge.
// PlaceFrameRateCounter relies on this panel's place and height.
void BuildStatusLine(Scene& scene, ShopHud& hud, Transform* root) {
    auto* panel = Widget(scene, "ShopStatusPanel", root, kTopLeft, {40.0f, -156.0f}, {520.0f, 76.0f});
    Paint(panel->sceneObject(), glm::vec4(0.16f, 0.12f, 0.1f, 0.78f), PanelSprite(38.0f), false);
    // Takes its first text from GameManager's own wording for false, so the line is filled in
    // before a manager updates it.
    hud.OfficeStatus =
        Label(scene, "OfficeStatus", panel->transform(), GameManager::StatusLine(false), 34.0f, White, false);
    hud.OfficeStatus->wrap = false;
}

void BuildTopRight(Scene& scene, ShopHud& hud, Transform* root) {
    hud.PauseBtn =
        CardButton(scene, "PauseBtn", root, kTopRight, {-40.0f, -36.0f}, {112.0f, 112.0f}, Orange, 32.0f);
    Picture(scene, "Icon", hud.PauseBtn->transform(), Icons::Pause(), {0.0f, 5.0f}, {62.0f, 62.0f});
    // Under the button, clear of the shop's corner.
    KeyHint(scene, hud.PauseBtn->transform(), "Esc", "Start", kBottomCentre, {0.0f, -54.0f});

    // The pause button takes up 40 to 152 from the right edge, so 172 leaves a gap of 20 between
    // the two.
    hud.FreeCoinsBtn = CardButton(scene, "FreeCoinsBtn", root, kTopRight, {-172.0f, -36.0f}, {300.0f, 112.0f},
                                  Purple, 32.0f);
    Transform* t = hud.FreeCoinsBtn->transform();
    Picture(scene, "VideoIcon", t, Icons::Video(), {-98.0f, 5.0f}, {70.0f, 70.0f});
    Picture(scene, "CoinIcon", t, Icons::Coin(), {-28.0f, 5.0f}, {52.0f, 52.0f});
    // The amount comes from the constant in GameUIManager, so the caption follows when that
    // changes. The text starts at 150 because the coin icon ends at 150 - 28 + 26 = 148.
    Label(scene, "Caption", t, "+" + std::to_string(GameUIManager::kFreeCoins), 42.0f, White, true, true)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(150.0f, 10.0f, 14.0f, 0.0f);
}

void BuildContextButtons(Scene& scene, ShopHud& hud, Transform* root) {
    hud.PcBtn = ContextButton(scene, "PcBtn", root, Blue, Icons::Monitor(), "USE PC");
    hud.StartChatCusBtn = ContextButton(scene, "StartChatCusBtn", root, Teal, Icons::Chat(), "SERVE");

    // Two whole-button pictures instead of a card with icon and caption, so this button is put
    // together by hand. Both sprites and the image showing them are kept in the hud, since
    // GameUIManager needs all three to change the face.
    hud.OpenOffice = OpenOfficeFace();
    hud.CloseOffice = CloseOfficeFace();
    auto* toggle = Widget(scene, "ToogleOfficeBtn", root, kBottomRight, kContextSpot, kContextSize);
    hud.toggleFace = Paint(toggle->sceneObject(), White, hud.OpenOffice);
    Breathe(toggle->sceneObject());
    hud.ToogleOfficeBtn = toggle->sceneObject()->AddComponent<ui::Button>();
    toggle->sceneObject()->SetActive(false);

    hud.StartNewDayBtn = PillButton(scene, "StartNewDayBtn", root, kBottomCentre, {0.0f, 70.0f},
                                    {600.0f, 140.0f}, Green, Icons::Sun(), "START NEW DAY", 46.0f);
    // PillButton has no parameter for the icon's colour, so the sun is tinted afterwards. The
    // lookup goes by the child name that PillButton gives its picture and the result is not
    // checked, so the two names must stay equal.
    hud.StartNewDayBtn->transform()->Find("Icon")->sceneObject()->GetComponent<ui::Image>()->color = Gold;
    hud.StartNewDayBtn->sceneObject()->SetActive(false);
}

void BuildJoystick(Scene& scene, ShopHud& hud, Transform* root) {
    auto* pad = Widget(scene, "Joystick", root, kBottomLeft, {70.0f, 70.0f}, {300.0f, 300.0f});
    Paint(pad->sceneObject(), White, StickBase());
    // The knob is a child of the pad, so its position is relative to the pad's centre, where it
    // rests.
    auto* knob = Widget(scene, "JoystickHandle", pad->transform(), kCentre, {0.0f, 0.0f}, {128.0f, 128.0f});
    Paint(knob->sceneObject(), Cream, StickKnob(), false);
    hud.joystick = pad->sceneObject()->AddComponent<ui::Joystick>();
    hud.joystick->handle = knob;
    hud.joystick->handleRange = 0.62f;
    hud.joystick->deadZone = 0.08f;
}

void BuildWarning(Scene& scene, ShopHud& hud, Transform* root) {
    auto* banner = Widget(scene, "buyWarning", root, kTopCentre, {0.0f, -252.0f}, {1100.0f, 124.0f});
    Paint(banner->sceneObject(), Red, PanelSprite(40.0f), false);
    Picture(scene, "WarningIcon", banner->transform(), Icons::Warning(), {-478.0f, 2.0f}, {84.0f, 84.0f});
    hud.WarningTxt = Label(scene, "WarningTxt", banner->transform(), "", 36.0f, White, true, true);
    hud.WarningTxt->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(130.0f, 8.0f, 40.0f, 8.0f);

    // Drops in from above the screen, stays about two seconds, goes back up
    // and hides itself; real time, so a warning under the pause menu still ends.
    hud.buyWarning = banner->sceneObject()->AddComponent<hearth::TweenAnimation>();
    hud.buyWarning->type = hearth::TweenAnimationType::LocalMove;
    // An offset added to the banner's resting place, 252 below the top edge. At 420 its upper edge
    // is 168 above the screen's and its lower edge still 44 above it (168 - 124), so it is fully
    // out of view. A taller banner or a lower resting place needs a larger offset.
    hud.buyWarning->from = {0.0f, 420.0f, 0.0f};
    hud.buyWarning->to = {0.0f, 0.0f, 0.0f};
    hud.buyWarning->duration = 0.35f;
    // One pass down and one back up, as Yoyo reverses the second. With the hold between them a
    // warning takes 0.35 + 2 + 0.35 = 2.7 seconds.
    hud.buyWarning->loops = 2;
    hud.buyWarning->loopType = hearth::LoopType::Yoyo;
    hud.buyWarning->loopHold = 2.0f;
    hud.buyWarning->realTime = true;
    hud.buyWarning->deactivateOnComplete = true;
    // Parked at the tween's start, so the banner is not seen at its resting place before the first
    // step moves it.
    banner->transform()->localPosition = hud.buyWarning->from;
    banner->sceneObject()->SetActive(false);
}

void BuildPauseMenu(Scene& scene, ShopHud& hud, Transform* root) {
    auto* panel = Filler(scene, "PausePanel", root);
    hud.PausePanel = panel->sceneObject();
    Paint(hud.PausePanel, {0.08f, 0.05f, 0.12f, 0.6f});

    // The card and the settings button under it stay whole at a large UI size
    // on a small window; the fit scales a holder, the card's own scale is its pop.
    auto* fit = Widget(scene, "PauseFit", panel->transform(), kCentre, {0.0f, 0.0f}, {760.0f, 940.0f});
    // The holder covers more than the card: the settings button reaches 410 + 55 = 465 below the
    // middle, just inside half of 940. Moving that button further down means making the holder
    // taller.
    fit->sceneObject()->AddComponent<ui::FitInCanvas>();
    auto* card = Widget(scene, "PauseCard", fit->transform(), kCentre, {0.0f, 0.0f}, {760.0f, 640.0f});
    Paint(card->sceneObject(), Cream, PanelSprite(48.0f));
    auto* pop = card->sceneObject()->AddComponent<hearth::TweenAnimation>();
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.85f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.25f;
    pop->ease = hearth::Ease::OutBack;
    pop->realTime = true;

    Transform* t = card->transform();
    auto* badge = Widget(scene, "PauseBadge", t, kTopCentre, {0.0f, 56.0f}, {132.0f, 132.0f});
    Paint(badge->sceneObject(), Orange, CardSprite(66.0f, 8.0f), false);
    Picture(scene, "Icon", badge->transform(), Icons::Pause(), {0.0f, 4.0f}, {70.0f, 70.0f});
    // Title and hint are bands measured from the card's edges: the title gets 640 - 430 - 90 = 120
    // of height, the hint 640 - 380 - 200 = 60 below it.
    Label(scene, "PauseTitle", t, "PAUSED", 84.0f, Ink)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(0.0f, 430.0f, 0.0f, 90.0f);
    Label(scene, "PauseHint", t, "The shop waits while you rest.", 34.0f,
          glm::vec4(Ink.r, Ink.g, Ink.b, 0.7f), false)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(0.0f, 380.0f, 0.0f, 200.0f);
    hud.ResumeBtn = PillButton(scene, "ResumeBtn", t, kCentre, {0.0f, -50.0f}, {480.0f, 130.0f}, Green,
                               Icons::Play(), "RESUME", 48.0f);
    hud.HomeBtn = PillButton(scene, "HomeBtn", t, kCentre, {0.0f, -210.0f}, {480.0f, 130.0f}, Orange,
                             Icons::Home(), "HOME", 48.0f);
    // A child of the holder and not of the card, so it does not take part in the card's pop.
    hud.SettingsBtn = CaptionedButton(scene, "SettingsBtn", fit->transform(), kCentre, {0.0f, -410.0f},
                                      {480.0f, 110.0f}, Blue, "SETTINGS", 42.0f);
    hud.PausePanel->SetActive(false);
}

// The PC screen has a canvas of its own, so it can be shown or hidden apart from the player's HUD.
// It holds the backdrop, the window and its title bar.
void BuildPcScreen(Scene& scene, ShopHud& hud) {
    hud.PcUiCanvas = MakeCanvas(scene, "PcUiCanvas", 0);
    Transform* root = hud.PcUiCanvas->transform();
    Paint(Filler(scene, "PcBackdrop", root)->sceneObject(), glm::vec4(0.06f, 0.1f, 0.16f, 0.45f));

    // The store's tabs fill it (PcHud).
    auto* window = Widget(scene, "PcWindow", root, kCentre, {0.0f, 0.0f}, {1720.0f, 980.0f});
    Paint(window->sceneObject(), hearth::Rgb(0xeef5fb), PanelSprite(40.0f));
    Transform* w = window->transform();
    auto* bar = Widget(scene, "PcTitleBar", w, kTopCentre, {0.0f, 0.0f}, {1720.0f, 120.0f});
    Paint(bar->sceneObject(), Blue, CardSprite(40.0f, 8.0f), false);
    Picture(scene, "Icon", bar->transform(), Icons::Monitor(), {-770.0f, 4.0f}, {84.0f, 84.0f});
    Label(scene, "PcTitle", bar->transform(), "OFFICE PC", 50.0f, White, true, true)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(130.0f, 8.0f, 0.0f, 0.0f);
    // Belongs to the window but lies within the title bar: it ends 16 + 88 = 104 below the top
    // edge, and the bar is 120 tall.
    hud.ClosePcBtn =
        CardButton(scene, "ClosePcBtn", w, kTopRight, {-22.0f, -16.0f}, {92.0f, 88.0f}, Red, 28.0f);
    Picture(scene, "Icon", hud.ClosePcBtn->transform(), Icons::Close(), {0.0f, 4.0f}, {56.0f, 56.0f});
    KeyHint(scene, hud.ClosePcBtn->transform(), "Esc");
    hud.PcUiCanvas->SetActive(false);
}

// The frame counter (made by the app before any scene) keeps clear of the top
// corners the HUD uses.
void PlaceFrameRateCounter() {
    // The counter exists only when it was asked for, so finding none is normal and leaves nothing
    // to move. Otherwise its panel goes to 248 below the top edge, 16 under the status line's end
    // at 156 + 76 = 232, and keeps its size. As it lives in the persistent scene, the new place
    // stays after this scene is gone.
    FrameRateOverlay* overlay = hearth::SceneManager::PersistentScene().FindObjectOfType<FrameRateOverlay>();
    if (!overlay) return;
    if (Transform* panel = overlay->transform()->Find("FrameRatePanel"))
        if (auto* rect = panel->sceneObject()->GetComponent<ui::RectTransform>())
            rect->Place(kTopLeft, {40.0f, -248.0f}, rect->sizeDelta, kTopLeft);
}

}  // namespace

// Returns handles to objects that live in the scene, so the ShopHud may be copied but is of use
// only while that scene exists. Click listeners are not attached here; the buttons act once
// WireShopHud has run.
ShopHud BuildShopHud(Scene& scene) {
    ShopHud hud;
    hud.PlayerUiCanvas = MakeCanvas(scene, "PlayerUiCanvas", 0);
    Transform* root = hud.PlayerUiCanvas->transform();
    BuildJoystick(scene, hud, root);
    BuildCoinCounter(scene, hud, root);
    BuildStatusLine(scene, hud, root);
    BuildTopRight(scene, hud, root);
    BuildContextButtons(scene, hud, root);
    BuildPcScreen(scene, hud);

    // Only the canvas is made here, empty and hidden, between the HUD and the overlays;
    // GameManager receives it in WireShopHud.
    hud.TutUi = MakeCanvas(scene, "TutUi", 5);
    hud.TutUi->SetActive(false);

    hud.OverlayCanvas = MakeCanvas(scene, "OverlayCanvas", 10);
    BuildWarning(scene, hud, hud.OverlayCanvas->transform());
    SaveStatusBanner::Build(scene, hud.OverlayCanvas->transform());
    BuildPauseMenu(scene, hud, hud.OverlayCanvas->transform());
    hud.settings = BuildSettingsHud(scene, hud.OverlayCanvas->transform());

    PlaceFrameRateCounter();
    return hud;
}

// Expects the result of BuildShopHud, as the buttons are used without a null check. Call it once
// per HUD: each call adds its listeners again, and a doubled toggle would undo itself.
void WireShopHud(const ShopHud& hud, GameUIManager& ui, GameManager& game) {
    ui.PcBtn = hud.PcBtn->sceneObject();
    ui.StartNewDayBtn = hud.StartNewDayBtn->sceneObject();
    // This field takes the image that shows the face, not the button or its object as with its
    // neighbours, because the manager swaps between the two sprites below.
    ui.ToogleOfficeBtn = hud.toggleFace;
    ui.OpenOffice = hud.OpenOffice;
    ui.CloseOffice = hud.CloseOffice;
    ui.OfficeStatus = hud.OfficeStatus;
    ui.StartChatCusBtn = hud.StartChatCusBtn->sceneObject();
    ui.buyWarning = hud.buyWarning;
    ui.WarningTxt = hud.WarningTxt;
    ui.PausePanel = hud.PausePanel;

    game.PlayerUiCanvas = hud.PlayerUiCanvas;
    game.PcUiCanvas = hud.PcUiCanvas;
    game.TutUi = hud.TutUi;
    game.currencyUi = hud.currencyUi;

    // The listeners hold these plain pointers, so both managers have to live as long as the
    // buttons can be clicked.
    GameUIManager* u = &ui;
    GameManager* g = &game;
    hud.PcBtn->onClick.AddPersistentListener([u] { u->UsePcFun(); });
    hud.ToogleOfficeBtn->onClick.AddPersistentListener([g] { g->ToogleShop(); });
    // The button leads to the day-end panel first; the click itself does not start the day.
    hud.StartNewDayBtn->onClick.AddPersistentListener([u] { u->ShowDayEndPanel(); });
    hud.FreeCoinsBtn->onClick.AddPersistentListener([u] { u->_ADRewardCoins(); });
    hud.PauseBtn->onClick.AddPersistentListener([u] { u->PauseGame(); });
    hud.ResumeBtn->onClick.AddPersistentListener([u] { u->Resume(); });
    hud.HomeBtn->onClick.AddPersistentListener([u] { u->HomeBtn(); });
    hud.ClosePcBtn->onClick.AddPersistentListener([u] { u->ClosePcFun(); });
    // The settings panel opens from the pause menu's button, which is why both are built on the
    // overlay canvas.
    WireSettingsHud(hud.settings, hud.SettingsBtn);
}

}  // namespace Hearthline
