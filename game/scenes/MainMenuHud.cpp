/*
 * Builds the main menu's interface in code and connects it to its managers. BuildMainMenuHud makes
 * two canvases, the menu itself and the pop-up panels above it, and gathers the pointers needed
 * later in a MainMenuHud. WireMainMenuHud runs after it, copies those pointers into the menu and
 * spin managers and binds the buttons. The builders share state through the hud, so their order
 * counts: the spin result needs the wheel that BuildWheel stores. The calendar, wheel, alert and
 * reward box are built whole and then hidden until something activates them.
 */
#include "game/scenes/MainMenuHud.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/Physics2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyUi.hpp"
#include "game/frontend/DailyReward.hpp"
#include "game/frontend/DailyRewardManager.hpp"
#include "game/frontend/FrontendContent.hpp"
#include "game/frontend/MainMenuManager.hpp"
#include "game/frontend/QM_CustomAdManager.hpp"
#include "game/frontend/RewardBox.hpp"
#include "game/frontend/SpinManager.hpp"
#include "game/frontend/SpinWheel.hpp"
#include "game/frontend/SpinWheelArrow.hpp"
#include "game/scenes/MenuArt.hpp"
#include "game/shop/HudStyle.hpp"
#include "game/shop/SaveStatusBanner.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

constexpr glm::vec4 kDim{0.08f, 0.05f, 0.12f, 0.62f};
const glm::vec4 kSoftInk{Ink.x, Ink.y, Ink.z, 0.7f};

SceneObject* MakeCanvas(Scene& scene, const char* name, int sortOrder) {
    SceneObject* obj = scene.CreateObject(name);
    obj->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
    obj->AddComponent<ui::RectTransform>();
    return obj;
}

ui::RectTransform* Rect(ui::Text* text) {
    return text->sceneObject()->GetComponent<ui::RectTransform>();
}

// Adds a tween and returns it so that a caller can adjust it. One loop keeps Restart; any other
// count, -1 included, gets Yoyo, which suits pulses and nudges that go out and come back. A
// one-way motion with more loops has to set Restart again afterwards, as the turning rays do.
hearth::TweenAnimation* Tween(SceneObject* obj, hearth::TweenAnimationType type, glm::vec3 from, glm::vec3 to,
                              float duration, hearth::Ease ease, int loops = 1) {
    auto* t = obj->AddComponent<hearth::TweenAnimation>();
    t->type = type;
    t->from = from;
    t->to = to;
    t->duration = duration;
    t->ease = ease;
    t->loops = loops;
    t->loopType = loops == 1 ? hearth::LoopType::Restart : hearth::LoopType::Yoyo;
    t->realTime = true;
    return t;
}

// A panel that pops in each time it shows.
void PopIn(SceneObject* obj) {
    Tween(obj, hearth::TweenAnimationType::Scale, glm::vec3(0.8f), glm::vec3(1.0f), 0.3f,
          hearth::Ease::OutBack);
}

// A full-screen shade that also keeps taps from reaching what is behind.
ui::RectTransform* Shade(Scene& scene, const std::string& name, Transform* parent) {
    auto* shade = Filler(scene, name, parent);
    // Leaves out the last argument that plain decoration passes as false, because the shade has to
    // take the taps that land on it.
    Paint(shade->sceneObject(), kDim);
    return shade;
}

// In a holder that keeps it whole, with its ribbon and close button, at any UI size.
ui::RectTransform* Card(Scene& scene, const std::string& name, Transform* parent, glm::vec2 position,
                        glm::vec2 size, glm::vec4 color = Cream) {
    // The holder is larger than the card by what hangs outside it. The extra 60 is 30 on each
    // side, the overhang of the close button; the extra 170 is 85 above and below, enough for a
    // ribbon that rises 50. The calendar's 1560 by 860 card gets a 1620 by 1030 holder. The inner
    // card is returned, so children are placed against the card and a pop-in scales the card, not
    // its holder.
    Transform* fit = FitHolder(scene, name + "Fit", parent, position, size + glm::vec2(60.0f, 170.0f));
    auto* card = Widget(scene, name, fit, kCentre, {0.0f, 0.0f}, size);
    Paint(card->sceneObject(), color, PanelSprite(48.0f));
    return card;
}

// A ribbon title across the top of a card.
void Ribbon(Scene& scene, Transform* card, const std::string& text, glm::vec4 color, float width) {
    auto* ribbon = Widget(scene, "Ribbon", card, kTopCentre, {0.0f, 50.0f}, {width, 112.0f});
    Paint(ribbon->sceneObject(), color, CardSprite(40.0f, 10.0f), false);
    Label(scene, "Title", ribbon->transform(), text, 56.0f, White, true, true);
}

// Derives the icon and the caption's left inset from the button's height, so one layout serves
// several sizes. At 640 by 150 the icon is 87 wide with its centre 90 from the left edge, ending
// at 133.5, and the caption starts at 142.5. Without an icon the left inset is 24, the same as the
// right, so the caption is centred. label, when given, receives the caption for callers that need
// it later.
ui::Button* Pill(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, glm::vec4 face, ui::SpriteRef icon,
                 const std::string& caption, float textSize, ui::Text** label = nullptr) {
    ui::Button* button = CardButton(scene, name, parent, anchor, position, size, face, size.y * 0.36f);
    Transform* t = button->transform();
    float left = 24.0f;
    if (icon) {
        float iconSize = size.y * 0.58f;
        Picture(scene, "Icon", t, std::move(icon), {-size.x * 0.5f + size.y * 0.6f, 5.0f},
                glm::vec2(iconSize));
        left = size.y * 0.95f;
    }
    ui::Text* text = Label(scene, "Caption", t, caption, textSize, White, true, true);
    Rect(text)->Stretch(left, 12.0f, 24.0f, 0.0f);
    if (label) *label = text;
    return button;
}

ui::Button* CloseButton(Scene& scene, const std::string& name, Transform* card) {
    auto* b = CardButton(scene, name, card, kTopRight, {30.0f, 30.0f}, {104.0f, 100.0f}, Red, 32.0f);
    Picture(scene, "Icon", b->transform(), Icons::Close(), {0.0f, 4.0f}, {60.0f, 60.0f});
    return b;
}

// A square menu button: a coloured card with a picture and a caption.
ui::Button* Tile(Scene& scene, const std::string& name, Transform* parent, glm::vec2 anchor,
                 glm::vec2 position, glm::vec4 face, ui::SpriteRef icon, const std::string& caption) {
    ui::Button* b = CardButton(scene, name, parent, anchor, position, {210.0f, 210.0f}, face, 44.0f);
    Picture(scene, "Icon", b->transform(), std::move(icon), {0.0f, 22.0f}, {120.0f, 120.0f});
    // In the 210 tile this leaves the caption a strip from 22 to 60 above the bottom edge, under
    // the picture, which spans 67 to 187. The free space below matters on the wheel tile, whose
    // time badge reaches 20 up from the bottom edge, just short of the caption.
    Rect(Label(scene, "Caption", b->transform(), caption, 34.0f, White, true, true))->Stretch(6, 22, 6, 150);
    return b;
}

// --- the menu itself ---

void BuildCoins(Scene& scene, MainMenuHud& hud, Transform* root) {
    auto* panel = Widget(scene, "CoinCounter", root, kTopLeft, {40.0f, -36.0f}, {360.0f, 100.0f});
    Paint(panel->sceneObject(), Cream, PanelSprite(50.0f), false);
    auto* coin = Widget(scene, "CoinIcon", panel->transform(), {0.0f, 0.5f}, {6.0f, 0.0f}, {92.0f, 92.0f});
    Paint(coin->sceneObject(), White, Icons::Coin(), false);
    ui::Text* text = Label(scene, "CoinsText", panel->transform(), "0", 54.0f, Ink);
    Rect(text)->Stretch(104.0f, 0.0f, 24.0f, 0.0f);
    text->wrap = false;
    hud.currencyUi = panel->sceneObject()->AddComponent<CurrencyUi>();
    hud.currencyUi->_coinsText = text;
}

void BuildMainChoices(Scene& scene, MainMenuHud& hud, Transform* root) {
    hud.ContinueBtn = Pill(scene, "ContinueBtn", root, kBottomCentre, {0.0f, 230.0f}, {640.0f, 150.0f}, White,
                           Icons::Play(), "CONTINUE", 58.0f, &hud.ContiBtnTxt);
    hud.StartNewGameBtn = Pill(scene, "StartNewGameBtn", root, kBottomCentre, {0.0f, 56.0f}, {640.0f, 150.0f},
                               White, nullptr, "NEW GAME", 58.0f, &hud.NewGBtnTxt);
    // Solid when not offered, so the diner does not show through the choice.
    for (ui::Button* b : {hud.ContinueBtn, hud.StartNewGameBtn})
        b->colors.disabledColor = {0.86f, 0.84f, 0.82f, 1.0f};
    // Outlined labels would blur on the white face of the choice not suggested.
    for (ui::Text* t : {hud.ContiBtnTxt, hud.NewGBtnTxt})
        if (auto* o = t->sceneObject()->GetComponent<ui::Outline>()) o->SetEnabled(false);
    Breathe(hud.ContinueBtn->sceneObject(), 1.04f);

    auto* arrow = Widget(scene, "ContiBtnArrow", root, kBottomCentre, {-420.0f, 268.0f}, {120.0f, 120.0f});
    Paint(arrow->sceneObject(), White, MenuArt::Arrow(), false);
    // The from and to values are offsets from the arrow's authored place. Its right side rests at
    // -360 and swings to -350 at most, so it stays clear of the button, whose left side is at
    // -320.
    Tween(arrow->sceneObject(), hearth::TweenAnimationType::LocalMove, {-20.0f, 0.0f, 0.0f},
          {10.0f, 0.0f, 0.0f}, 0.5f, hearth::Ease::InOutSine, -1);
    hud.ContiBtnArrow = arrow->sceneObject();
}

void BuildSideButtons(Scene& scene, MainMenuHud& hud, Transform* root) {
    hud.DailyRewardBtn =
        Tile(scene, "DailyRewardBtn", root, kLeft, {48.0f, 150.0f}, Orange, MenuArt::Calendar(), "DAILY");
    hud.SpinWheelBtn =
        Tile(scene, "SpinWheelBtn", root, kLeft, {48.0f, -140.0f}, Purple, MenuArt::WheelIcon(), "WHEEL");
    Breathe(hud.DailyRewardBtn->sceneObject(), 1.05f);

    auto* badge = Widget(scene, "SpinTimeBadge", hud.SpinWheelBtn->transform(), kBottomCentre, {0.0f, -44.0f},
                         {250.0f, 64.0f});
    Paint(badge->sceneObject(), Night, ui::Sprite::RoundedRect(32.0f), false);
    hud.MainTimeTxt = Label(scene, "MainTimeTxt", badge->transform(), "SPIN NOW !", 32.0f, White);
    hud.MainTimeTxt->wrap = false;
    hud.TimeAnimator = Tween(badge->sceneObject(), hearth::TweenAnimationType::Scale, glm::vec3(1.0f),
                             glm::vec3(1.12f), 0.45f, hearth::Ease::InOutSine, -1);

    hud.MoreGamesBtn =
        Tile(scene, "MoreGamesBtn", root, kBottomRight, {-290.0f, 48.0f}, Blue, MenuArt::MoreGames(), "MORE");
    hud.RateBtn = Tile(scene, "RateBtn", root, kBottomRight, {-48.0f, 48.0f}, Teal, MenuArt::Star(), "RATE");
}

void BuildHouseAds(Scene& scene, MainMenuHud& hud, Transform* root, const FrontendContent& content) {
    hud.HouseAdBtn =
        CardButton(scene, "HouseAdBtn", root, kRight, {-48.0f, 20.0f}, {400.0f, 420.0f}, White, 40.0f);
    SceneObject* card = hud.HouseAdBtn->sceneObject();
    Transform* t = card->transform();
    auto* frame = Widget(scene, "AdFrame", t, kTopCentre, {0.0f, -20.0f}, {352.0f, 282.0f});
    auto* outline = frame->sceneObject()->AddComponent<ui::Outline>();
    outline->effectDistance = {4.0f, -4.0f};
    Paint(frame->sceneObject(), White, ui::Sprite::RoundedRect(28.0f), false);
    ui::Image* adImg =
        Paint(Filler(scene, "AdImg", frame->transform(), 6, 6, 6, 6)->sceneObject(), White, nullptr, false);
    // Made after AdImg and over the same area, so it draws on top: fading its alpha from 0 to 1
    // covers the current picture with the next one.
    ui::Image* nextImg =
        Paint(Filler(scene, "NextImg", frame->transform(), 6, 6, 6, 6)->sceneObject(), White, nullptr, false);
    auto* fade = nextImg->sceneObject()->AddComponent<hearth::TweenAnimation>();
    fade->type = hearth::TweenAnimationType::Fade;
    fade->from = glm::vec3(0.0f);
    fade->to = glm::vec3(1.0f);
    fade->duration = content.adTransition;
    fade->realTime = true;
    fade->autoPlay = false;
    // Points straight into the image's colour. The tween sits on the same object as the image, and
    // that object is also named as the target's owner, so the address is tied to its lifetime.
    fade->fadeTarget = &nextImg->color.a;
    fade->fadeTargetOwner = nextImg->sceneObject();
    nextImg->color.a = 0;

    auto* nameBg = Widget(scene, "NameBG", t, kBottomCentre, {0.0f, 30.0f}, {352.0f, 86.0f});
    ui::Image* nameBgImg = Paint(nameBg->sceneObject(), Orange, CardSprite(30.0f, 8.0f), false);
    ui::Text* name = Label(scene, "NameText", nameBg->transform(), "", 36.0f, White, true, true);
    auto* icon = Widget(scene, "AdIcon", t, kTopLeft, {-14.0f, 26.0f}, {120.0f, 64.0f});
    ui::Image* iconImg = Paint(icon->sceneObject(), Orange, CardSprite(24.0f, 6.0f), false);
    Label(scene, "Caption", icon->transform(), "NEW", 32.0f, White, true, true);

    // Filled before it is moved into the manager, because data is empty afterwards. A record
    // becomes a banner drawn in its colour, with the same colour stored beside it, and the
    // content's order is kept.
    auto data = std::make_shared<QM_CustomAdData>();
    for (const HouseAdRecord& r : content.houseAds)
        data->_ads.push_back({r.name, r.link, MenuArt::Banner(r.art, r.color), r.color});
    auto* ads = card->AddComponent<QM_CustomAdManager>();
    ads->_waitTime = content.adWait;
    ads->_transitionTime = content.adTransition;
    ads->_AdsData = std::move(data);
    ads->AdImg = adImg;
    ads->NextImg = nextImg;
    ads->AdIcon = iconImg;
    ads->NameBG = nameBgImg;
    ads->NameText = name;
    ads->_outline = outline;
    ads->_nextAnim = fade;
    hud.houseAds = ads;
}

// --- the calendar ---

DailyReward* BuildCell(Scene& scene, Transform* parent, int id, int coins, glm::vec2 position,
                       glm::vec2 size) {
    // id counts from 0, so the first day is 0 and the seventh is 6, which gets the red band and
    // the chest. It also names the object, as in DailyReward0.
    auto* cellRect = Widget(scene, "DailyReward" + std::to_string(id), parent, kCentre, position, size);
    SceneObject* obj = cellRect->sceneObject();
    auto* outline = obj->AddComponent<ui::Outline>();
    Paint(obj, White, ui::Sprite::RoundedRect(30.0f), false);
    auto* cell = obj->AddComponent<DailyReward>();
    cell->id = id;
    cell->rewardCount = coins;
    cell->outline = outline;
    Transform* t = obj->transform();

    auto* band = Widget(scene, "DayBand", t, kTopCentre, {0.0f, 0.0f}, {size.x, 64.0f});
    Paint(band->sceneObject(), id == 6 ? Red : Blue, ui::Sprite::RoundedRect(30.0f), false);
    cell->dayText = Label(scene, "dayText", band->transform(), "DAY", 38.0f, White, true, true);
    // Tested from the highest id down, so the first match wins: 6 is the chest, 4 and 5 the bag, 2
    // and 3 the stack, 0 and 1 loose coins.
    const char* art = id == 6 ? "chest" : id >= 4 ? "coinBag" : id >= 2 ? "coinStack" : "coins";
    cell->avatarImg = Picture(scene, "avatarImg", t, MenuArt::Prize(art), {0.0f, -4.0f}, {120.0f, 120.0f});
    cell->rewardText = Label(scene, "rewardText", t, "+", 44.0f, Ink);
    Rect(cell->rewardText)->Stretch(0.0f, 10.0f, 0.0f, size.y - 70.0f);

    // Rises 50 above the cell, which is just the gap between the calendar's two rows, so at its
    // normal size the hint of a lower cell meets the row above without covering it.
    auto* hint = Widget(scene, "hint", t, kTopCentre, {0.0f, 50.0f}, {170.0f, 54.0f});
    Paint(hint->sceneObject(), Green, CardSprite(26.0f, 6.0f), false);
    Label(scene, "Caption", hint->transform(), "TODAY", 30.0f, White, true, true);
    Breathe(hint->sceneObject(), 1.1f);
    cell->hint = hint->sceneObject();

    // The lock and tick layers are made last so that they veil the picture and the amount. Hint,
    // lock and tick are all left active here; the cell component is given all three so that it can
    // show the ones that suit the day.
    auto* lock = Filler(scene, "xlock", t);
    Paint(lock->sceneObject(), {0.18f, 0.15f, 0.22f, 0.45f}, ui::Sprite::RoundedRect(30.0f), false);
    Picture(scene, "Icon", lock->transform(), MenuArt::Lock(), {0.0f, -4.0f}, {84.0f, 84.0f});
    cell->xlock = lock->sceneObject();

    auto* tick = Filler(scene, "tickmark", t);
    Paint(tick->sceneObject(), {1.0f, 1.0f, 1.0f, 0.55f}, ui::Sprite::RoundedRect(30.0f), false);
    Picture(scene, "Icon", tick->transform(), MenuArt::Tick(), {0.0f, -4.0f}, {104.0f, 104.0f});
    cell->tickmark = tick->sceneObject();
    return cell;
}

void BuildCalendar(Scene& scene, MainMenuHud& hud, Transform* root, const FrontendContent& content) {
    auto* shade = Shade(scene, "DailyRewardPanel", root);
    hud.DailyRewardPanel = shade->sceneObject();
    auto* card = Card(scene, "DailyRewardCard", shade->transform(), {0.0f, -20.0f}, {1560.0f, 860.0f});
    PopIn(card->sceneObject());
    Transform* t = card->transform();
    Ribbon(scene, t, "DAILY REWARDS", Orange, 720.0f);
    hud.CloseDailyRewardBtn = CloseButton(scene, "CloseDailyRewardBtn", t);

    auto* manager = shade->sceneObject()->AddComponent<DailyRewardManager>();
    const glm::vec2 cell{330.0f, 250.0f};
    for (int i = 0; i < DailyRewardManager::kDays; ++i) {
        // Columns are 370 apart, at -555, -185, 185 and 555, so cells 330 wide leave 40 between
        // them. Ids 0 to 3 fill the upper row and the rest start again from the left below.
        glm::vec2 pos = i < 4 ? glm::vec2(-555.0f + 370.0f * static_cast<float>(i), 190.0f)
                              : glm::vec2(-555.0f + 370.0f * static_cast<float>(i - 4), -110.0f);
        glm::vec2 size = cell;
        // The seventh day takes the room of two columns. Those span 20 to 720, which is 700 wide
        // around 370; only its x and width change, the row's y stays.
        if (i == 6) {
            pos.x = 370.0f;
            size.x = 700.0f;
        }
        // Appended in day order, so a cell's index in the list equals its id. content.dailyCoins
        // must hold an entry for each of the kDays days, as it is indexed here without a check.
        manager->_dailyRewards.push_back(
            BuildCell(scene, t, i, content.dailyCoins[static_cast<size_t>(i)], pos, size));
    }
    hud.ClaimBtn = Pill(scene, "ClaimBtn", t, kBottomCentre, {0.0f, 46.0f}, {520.0f, 140.0f}, Green,
                        Icons::Coin(), "CLAIM", 54.0f);
    Breathe(hud.ClaimBtn->sceneObject());
    manager->ClaimBtn = hud.ClaimBtn->sceneObject();

    // Takes the same place as the claim button, and both are left active here. The manager is
    // given both objects, so it can show whichever applies.
    auto* waiting = Widget(scene, "reaminigTime", t, kBottomCentre, {0.0f, 50.0f}, {760.0f, 130.0f});
    Paint(waiting->sceneObject(), Night, PanelSprite(40.0f), false);
    Rect(Label(scene, "Caption", waiting->transform(), "NEXT REWARD IN", 32.0f, Gold))->Stretch(0, 70, 0, 10);
    manager->TimeRemainingText = Label(scene, "TimeRemainingText", waiting->transform(), "", 48.0f, White);
    Rect(manager->TimeRemainingText)->Stretch(0, 10, 0, 50);
    manager->TimeRemainingText->wrap = false;
    manager->reaminigTime = waiting->sceneObject();
    hud.dailyRewards = manager;
    shade->sceneObject()->SetActive(false);
}

// --- the reward box ---

void BuildRewardBox(Scene& scene, MainMenuHud& hud, Transform* root) {
    auto* shade = Shade(scene, "RewardBox", root);
    auto* box = shade->sceneObject()->AddComponent<RewardBox>();
    auto* card = Card(scene, "RewardCard", shade->transform(), {0.0f, 0.0f}, {900.0f, 780.0f});
    PopIn(card->sceneObject());
    Transform* t = card->transform();
    Ribbon(scene, t, "YOUR REWARD", Green, 620.0f);

    auto* rays = Widget(scene, "Rays", t, kCentre, {0.0f, 130.0f}, {420.0f, 420.0f});
    Paint(rays->sceneObject(), White, MenuArt::Rays(), false);
    // Restart is put back because Tween gives a repeating loop Yoyo, and the rays would then turn
    // 360 degrees and wind back instead of going round. The linear ease keeps the speed even where
    // one turn meets the next.
    Tween(rays->sceneObject(), hearth::TweenAnimationType::LocalRotate, {0.0f, 0.0f, 0.0f},
          {0.0f, 0.0f, 360.0f}, 8.0f, hearth::Ease::Linear, -1)
        ->loopType = hearth::LoopType::Restart;
    // The three cards lie on one spot, so they are alternatives. The coins card starts shown and
    // the XP card hidden, while CharacterCard is given no picture here.
    box->CoinsCard = Widget(scene, "CoinsCard", t, kCentre, {0.0f, 130.0f}, {230.0f, 230.0f})->sceneObject();
    Paint(box->CoinsCard, White, MenuArt::Prize("coins"), false);
    box->XpCard = Widget(scene, "XpCard", t, kCentre, {0.0f, 130.0f}, {230.0f, 230.0f})->sceneObject();
    Paint(box->XpCard, White, MenuArt::Star(), false);
    box->XpCard->SetActive(false);
    box->CharacterCard =
        Widget(scene, "CharacterCard", t, kCentre, {0.0f, 130.0f}, {230.0f, 230.0f})->sceneObject();

    box->cardsFoundText = Label(scene, "cardsFoundText", t, "", 110.0f, Orange, true, true);
    Rect(box->cardsFoundText)->Stretch(0.0f, 285.0f, 0.0f, 385.0f);

    auto* total = Widget(scene, "TotalRow", t, kBottomCentre, {0.0f, 185.0f}, {600.0f, 90.0f});
    Paint(total->sceneObject(), {Ink.x, Ink.y, Ink.z, 0.08f}, ui::Sprite::RoundedRect(45.0f), false);
    Picture(scene, "CoinIcon", total->transform(), Icons::Coin(), {-240.0f, 0.0f}, {70.0f, 70.0f});
    box->TotalCashText = Label(scene, "TotalCashText", total->transform(), "0", 48.0f, Ink);
    box->TotalCashText2 = Label(scene, "TotalCashText2", total->transform(), "", 40.0f, Green);
    Rect(box->TotalCashText2)->Stretch(400.0f, 0.0f, 20.0f, 0.0f);
    // Negative insets spread the flash 10 past the row on each side, to 620 by 110, and the radius
    // of 55 is half that height, so the ends stay round. It is made after the texts and lies over
    // them, hence the see-through colour.
    auto* flash = Filler(scene, "highlightCash", total->transform(), -10, -10, -10, -10);
    Paint(flash->sceneObject(), {1.0f, 0.92f, 0.4f, 0.55f}, ui::Sprite::RoundedRect(55.0f), false);
    Tween(flash->sceneObject(), hearth::TweenAnimationType::Scale, glm::vec3(0.9f), glm::vec3(1.05f), 0.3f,
          hearth::Ease::InOutSine, -1);
    box->highlightCash = flash->sceneObject();
    box->highlightCash->SetActive(false);

    hud.RewardBoxOkBtn = Pill(scene, "RewardBoxOkBtn", t, kBottomCentre, {0.0f, 40.0f}, {380.0f, 130.0f},
                              Green, nullptr, "OK", 56.0f);
    box->OkBtn = hud.RewardBoxOkBtn->sceneObject();
    hud.rewardBox = box;
    shade->sceneObject()->SetActive(false);
}

// --- the wheel ---

void BuildSegments(Scene& scene, SpinWheel& wheel, Transform* face, int count) {
    for (int i = 0; i < count; ++i) {
        // The holder fills the face and turns about its centre, so a child placed straight up
        // lands on its own slice. With eight prizes of 45 degrees, segment 2 turns by -90, a
        // quarter clockwise, and sits at the right. The minus sign is what makes the order run
        // clockwise.
        auto* holder = Filler(scene, "Segment" + std::to_string(i), face);
        holder->transform()->SetLocalEulerAngles({0.0f, 0.0f, -static_cast<float>(wheel.anglePerItem * i)});
        // Pictures and labels start blank and are appended in step with the prize list, so an
        // index means the same prize in all three vectors.
        wheel._rewardSprites.push_back(
            Picture(scene, "Picture", holder->transform(), nullptr, {0.0f, 178.0f}, {108.0f, 108.0f}));
        ui::Text* label = Label(scene, "Label", holder->transform(), "", 30.0f, Ink);
        label->sceneObject()->GetComponent<ui::RectTransform>()->Place(kCentre, {0.0f, 284.0f},
                                                                       {200.0f, 44.0f});
        label->wrap = false;
        wheel._rewardTexts.push_back(label);
        // A peg between this segment and the next, which the pointer ticks on.
        auto* peg = Filler(scene, "Peg" + std::to_string(i), face);
        // Half a slice further than the segment, so the peg stands on the border: with slices of
        // 45 degrees, peg 0 is at -22.5 and peg 1 at -67.5.
        peg->transform()->SetLocalEulerAngles(
            {0.0f, 0.0f, -static_cast<float>(wheel.anglePerItem) * (static_cast<float>(i) + 0.5f)});
        auto* dot = Widget(scene, "Dot", peg->transform(), kCentre, {0.0f, 332.0f}, {20.0f, 20.0f});
        dot->sceneObject()->tag = SpinWheelArrow::kTag;
        auto* collider = dot->sceneObject()->AddComponent<ui::CircleCollider2D>();
        // Much wider than the dot that is drawn. With the pointer tip's 36 the two touch while
        // their centres are within 72, and the speed limit of the spin curves counts on that
        // reach, so shrinking either can let a peg pass unnoticed at full speed.
        collider->radius = 36.0f;
        collider->isTrigger = true;
    }
}

// Makes the turning face, its prizes and the pointer. The hub and pointer hang on the base, beside
// the face and not inside it, so turning the face leaves them still. Prizes are copied first
// because the count, slice angle, painted face and segments follow from them. The spin curves run
// from 0 to 1 and start at 3, 4 and about 1.57 times the mean speed, so the second one sets the
// limit of 4.
void BuildWheel(Scene& scene, MainMenuHud& hud, Transform* parent, const FrontendContent& content) {
    auto* base = Widget(scene, "WheelBase", parent, kCentre, {-300.0f, -20.0f}, {780.0f, 780.0f});
    auto* face = Filler(scene, "Wheel", base->transform());
    auto* wheel = face->sceneObject()->AddComponent<SpinWheel>();
    for (const PrizeRecord& r : content.prizes)
        wheel->prize.push_back(
            {r.name, r.value, MenuArt::Prize(r.art), r.addValue, r.prefsValue, r.priority});
    const int count = static_cast<int>(wheel->prize.size());
    // Integer division: eight prizes give 45, and a count that divides 360 makes the slices close
    // the circle. No prizes gives 0 instead of a division by zero.
    wheel->anglePerItem = count ? 360 / count : 0;
    Paint(face->sceneObject(), White, MenuArt::WheelFace(count, wheel->anglePerItem), false);
    // Ease-outs whose top speed (at most 4 x the mean) keeps a peg inside the
    // pointer's reach for at least one fixed tick, so every peg ticks.
    wheel->animationCurves = {
        [](float t) { return 1.0f - std::pow(1.0f - t, 3.0f); },
        [](float t) { return 1.0f - std::pow(1.0f - t, 4.0f); },
        [](float t) { return std::sin(t * 1.5707964f); },
    };
    BuildSegments(scene, *wheel, face->transform(), count);
    Picture(scene, "WheelHub", base->transform(), MenuArt::WheelHub(), {0.0f, 0.0f}, {150.0f, 150.0f});

    auto* pointer =
        Widget(scene, "SpinWheelArrow", base->transform(), kTopCentre, {0.0f, 60.0f}, {112.0f, 160.0f});
    Paint(pointer->sceneObject(), White, MenuArt::WheelPointer(), false);
    // Sets the turning point at 0.7 of the height, so a flick swings the tip at the lower end
    // through a wider arc than the top.
    pointer->pivot = {0.5f, 0.7f};
    pointer->sceneObject()->AddComponent<ui::Rigidbody2D>();
    auto* probe =
        Widget(scene, "PointerTip", pointer->transform(), kBottomCentre, {0.0f, 4.0f}, {20.0f, 20.0f});
    auto* tip = probe->sceneObject()->AddComponent<ui::CircleCollider2D>();
    tip->radius = 36.0f;
    tip->isTrigger = true;
    hud.arrow = pointer->sceneObject()->AddComponent<SpinWheelArrow>();
    // Starts tilted by 22 degrees and settles upright in 0.14 seconds. It is left for the arrow
    // component to start, so autoPlay is turned off below; otherwise the pointer would flick once
    // on its own.
    hud.arrow->flick = Tween(pointer->sceneObject(), hearth::TweenAnimationType::LocalRotate,
                             {0.0f, 0.0f, -22.0f}, {0.0f, 0.0f, 0.0f}, 0.14f, hearth::Ease::OutQuad);
    hud.arrow->flick->autoPlay = false;
    hud.wheel = wheel;
}

void BuildSpinSide(Scene& scene, MainMenuHud& hud, Transform* parent) {
    auto* card = Card(scene, "SpinCard", parent, {500.0f, -20.0f}, {640.0f, 720.0f});
    Transform* t = card->transform();
    Ribbon(scene, t, "LUCKY WHEEL", Purple, 560.0f);
    Rect(Label(scene, "SpinHint", t, "Spin for coins and more!", 36.0f, kSoftInk, false))
        ->Stretch(20, 500, 20, 110);
    auto* timer = Widget(scene, "TimerRow", t, kTopCentre, {0.0f, -250.0f}, {520.0f, 96.0f});
    Paint(timer->sceneObject(), Night, ui::Sprite::RoundedRect(48.0f), false);
    hud.timeText = Label(scene, "timeText", timer->transform(), "", 42.0f, Gold);
    hud.timeText->wrap = false;

    hud.FreeSpinBtn = Pill(scene, "FreeSpinBtn", t, kCentre, {0.0f, -90.0f}, {520.0f, 140.0f}, Green,
                           MenuArt::WheelIcon(), "FREE SPIN!", 50.0f);
    Breathe(hud.FreeSpinBtn->sceneObject());
    hud.SpinBtn = Pill(scene, "SpinBtn", t, kCentre, {0.0f, -90.0f}, {520.0f, 140.0f}, Orange, Icons::Coin(),
                       "SPIN  " + std::to_string(SpinWheel::kSpinPrice), 50.0f);
    // Authored for a spin that is due; the spin manager shows it while waiting.
    hud.SpinBtn->sceneObject()->SetActive(false);
    hud.AdSpinBtn = Pill(scene, "AdSpinBtn", t, kCentre, {0.0f, -250.0f}, {520.0f, 140.0f}, Purple,
                         Icons::Video(), "FREE SPIN", 50.0f);
    hud.CloseSpinBtn = CloseButton(scene, "CloseSpinBtn", t);
}

void BuildSpinResult(Scene& scene, MainMenuHud& hud, Transform* parent) {
    auto* shade = Shade(scene, "SpinRewardPanel", parent);
    auto* card = Card(scene, "SpinRewardCard", shade->transform(), {0.0f, 0.0f}, {760.0f, 680.0f});
    PopIn(card->sceneObject());
    Transform* t = card->transform();
    Ribbon(scene, t, "YOU WON!", Green, 520.0f);
    auto* rays = Widget(scene, "Rays", t, kCentre, {0.0f, 100.0f}, {380.0f, 380.0f});
    Paint(rays->sceneObject(), White, MenuArt::Rays(), false);
    Tween(rays->sceneObject(), hearth::TweenAnimationType::LocalRotate, {0.0f, 0.0f, 0.0f},
          {0.0f, 0.0f, 360.0f}, 8.0f, hearth::Ease::Linear, -1)
        ->loopType = hearth::LoopType::Restart;
    // Written straight into the wheel, so BuildWheel must have run and set hud.wheel. The prize
    // picture and text stay blank until a result is put in.
    hud.wheel->rewardPanelsprite =
        Picture(scene, "rewardPanelsprite", t, nullptr, {0.0f, 100.0f}, {200.0f, 200.0f});
    hud.wheel->rewardPaneltext = Label(scene, "rewardPaneltext", t, "", 64.0f, Orange, true, true);
    Rect(hud.wheel->rewardPaneltext)->Stretch(0.0f, 190.0f, 0.0f, 400.0f);
    hud.CollectBtn = Pill(scene, "CollectBtn", t, kBottomCentre, {0.0f, 40.0f}, {400.0f, 130.0f}, Green,
                          nullptr, "COLLECT", 52.0f);
    // The wheel is given the shade, so activating rewardPanel brings up the dimming and the card
    // together. The collect button gets the same object from here when it is wired.
    hud.wheel->rewardPanel = shade->sceneObject();
    shade->sceneObject()->SetActive(false);
}

void BuildSpinPanel(Scene& scene, MainMenuHud& hud, Transform* root, const FrontendContent& content) {
    auto* shade = Shade(scene, "SpinPanel", root);
    hud.SpinPanel = shade->sceneObject();
    // The wheel and its side card stay whole, side by side, at any UI size.
    Transform* stage = FitHolder(scene, "SpinStage", shade->transform(), {0.0f, 0.0f}, {1780.0f, 900.0f});
    BuildWheel(scene, hud, stage, content);
    BuildSpinSide(scene, hud, stage);
    // Goes under the shade and after the stage, so it covers the wheel, and it disappears along
    // with the spin panel when that is hidden.
    BuildSpinResult(scene, hud, shade->transform());
    shade->sceneObject()->SetActive(false);
}

// --- the alert ---

void BuildAlert(Scene& scene, MainMenuHud& hud, Transform* root) {
    auto* shade = Shade(scene, "AlertPanel", root);
    hud.AlertPanel = shade->sceneObject();
    auto* card = Card(scene, "AlertCard", shade->transform(), {0.0f, 0.0f}, {940.0f, 600.0f});
    PopIn(card->sceneObject());
    Transform* t = card->transform();
    auto* badge = Widget(scene, "AlertBadge", t, kTopCentre, {0.0f, 66.0f}, {140.0f, 140.0f});
    Paint(badge->sceneObject(), Red, CardSprite(70.0f, 8.0f), false);
    Picture(scene, "Icon", badge->transform(), Icons::Warning(), {0.0f, 4.0f}, {84.0f, 84.0f});
    Rect(Label(scene, "AlertTitle", t, "START OVER?", 72.0f, Ink))->Stretch(0, 400, 0, 90);
    Rect(Label(scene, "AlertText", t, "A new game erases your shop, your coins and your progress.", 36.0f,
               kSoftInk, false))
        ->Stretch(70, 250, 70, 200);
    hud.AlertCancelBtn = Pill(scene, "AlertCancelBtn", t, kBottomCentre, {-215.0f, 60.0f}, {390.0f, 130.0f},
                              Green, nullptr, "KEEP PLAYING", 40.0f);
    hud.AlertConfirmBtn = Pill(scene, "AlertConfirmBtn", t, kBottomCentre, {215.0f, 60.0f}, {390.0f, 130.0f},
                               Red, nullptr, "START OVER", 40.0f);
    shade->sceneObject()->SetActive(false);
}

}  // namespace

MainMenuHud BuildMainMenuHud(Scene& scene, const FrontendContent& content) {
    MainMenuHud hud;
    hud.MenuCanvas = MakeCanvas(scene, "MenuCanvas", 0);
    // Laid out to the screen's corners: a larger UI size would crowd them into the middle.
    hud.MenuCanvas->GetComponent<ui::Canvas>()->growsWithUiScale = false;
    Transform* root = hud.MenuCanvas->transform();
    Paint(Filler(scene, "MenuBackdrop", root)->sceneObject(), White, MenuArt::MenuBackdrop(), false);
    Paint(Widget(scene, "Logo", root, kTopCentre, {0.0f, -24.0f}, {820.0f, 342.0f})->sceneObject(), White,
          MenuArt::Logo(), false);
    BuildCoins(scene, hud, root);
    BuildMainChoices(scene, hud, root);
    BuildSideButtons(scene, hud, root);
    BuildHouseAds(scene, hud, root, content);
    // Top right, clear of the logo and the house ad.
    hud.SettingsBtn = CaptionedButton(scene, "SettingsBtn", root, kTopRight, {-48.0f, -40.0f},
                                      {300.0f, 110.0f}, Blue, "SETTINGS", 40.0f);

    hud.PanelCanvas = MakeCanvas(scene, "MenuPanelCanvas", 10);
    Transform* panels = hud.PanelCanvas->transform();
    // Later panels draw over earlier ones on this canvas. The reward box, which the calendar's
    // manager is given, comes after the calendar and so appears above it when both are open.
    BuildCalendar(scene, hud, panels, content);
    BuildSpinPanel(scene, hud, panels, content);
    BuildAlert(scene, hud, panels);
    BuildRewardBox(scene, hud, panels);
    hud.settings = BuildSettingsHud(scene, panels);
    // Top right: the menu's bottom edge is all buttons.
    SaveStatusBanner::Build(scene, panels, kTopRight, {-24.0f, -14.0f}, {780.0f, 104.0f});
    return hud;
}

// Run once, on a hud from BuildMainMenuHud: pointers are used without a check, and a second call
// would add a second set of listeners, so one press would act twice. The listeners outlive this
// call, so they capture copies of the single pointers they need and never h, which may be gone by
// then. The managers must stay alive for as long as the buttons can be pressed.
void WireMainMenuHud(const MainMenuHud& h, MainMenuManager& menu, SpinManager& spins) {
    menu.DailyRewardPanel = h.DailyRewardPanel;
    menu.ContinueBtn = h.ContinueBtn;
    menu.StartNewGameBtn = h.StartNewGameBtn;
    menu.ContiBtnTxt = h.ContiBtnTxt;
    menu.NewGBtnTxt = h.NewGBtnTxt;
    menu.ContiBtnArrow = h.ContiBtnArrow;
    menu.AlertPanel = h.AlertPanel;
    h.dailyRewards->_Rewardbox = h.rewardBox;
    h.arrow->mainMenuManager = &menu;

    // The manager takes the buttons' scene objects, not the buttons, so that it can show and hide
    // them; the presses are bound further down.
    spins.FreeSpinBtn = h.FreeSpinBtn->sceneObject();
    spins.AdSpinBtn = h.AdSpinBtn->sceneObject();
    spins.SpinBtn = h.SpinBtn->sceneObject();
    spins.CloseSpinBtn = h.CloseSpinBtn->sceneObject();
    spins.timeText = h.timeText;
    spins.MainTimeTxt = h.MainTimeTxt;
    spins.TimeAnimator = h.TimeAnimator;
    spins._spinPanel = h.SpinPanel;
    spins._spinWheel = h.wheel;

    MainMenuManager* m = &menu;
    SpinManager* spin = &spins;
    // Every button clicks, then acts.
    auto bind = [m](ui::Button* button, std::function<void()> act) {
        // The closure owns act and its own copy of the menu pointer, so nothing in it refers back
        // to bind's arguments, which end with this call. The sound comes first so that it is asked
        // for before the action can hide the panel or change what is on screen.
        button->onClick.AddPersistentListener([m, act = std::move(act)] {
            m->btnClickSound();
            act();
        });
    };
    bind(h.ContinueBtn, [m] { m->Continue(); });
    bind(h.StartNewGameBtn, [m] { m->StartNewGame(); });
    // Confirming is the only press bound here that calls newGameFun; cancelling just hides the
    // alert and leaves the rest as it was.
    bind(h.AlertConfirmBtn, [m] { m->newGameFun(); });
    bind(h.AlertCancelBtn, [alert = h.AlertPanel] { alert->SetActive(false); });
    // The calendar button plays the click itself.
    h.DailyRewardBtn->onClick.AddPersistentListener([m] { m->DailyRewardPanelOpen(); });
    bind(h.CloseDailyRewardBtn, [calendar = h.DailyRewardPanel] { calendar->SetActive(false); });
    bind(h.ClaimBtn, [rewards = h.dailyRewards] { rewards->Claim(); });
    bind(h.RewardBoxOkBtn, [box = h.rewardBox] { box->OK(); });
    bind(h.MoreGamesBtn, [m] { m->MoreGamesLink(); });
    bind(h.RateBtn, [m] { m->RateUS(); });
    bind(h.HouseAdBtn, [ads = h.houseAds] { ads->OpenAd(); });
    bind(h.SpinWheelBtn, [spin] { spin->OpenSpinPanel(); });
    bind(h.CloseSpinBtn, [spin] { spin->CloseSpinPanel(); });
    bind(h.FreeSpinBtn, [spin] { spin->UseFreeSpin(); });
    bind(h.SpinBtn, [spin] { spin->UsePaidSpin(); });
    // Goes to the menu manager, unlike the free and paid spins, which go straight to the spin
    // manager.
    bind(h.AdSpinBtn, [m] { m->_ADRewardSpin(); });
    bind(h.CollectBtn, [result = h.wheel->rewardPanel] { result->SetActive(false); });
    // The settings button skips bind and goes to the settings code together with its panel, so its
    // press gets no click sound from here.
    WireSettingsHud(h.settings, h.SettingsBtn);
}

}  // namespace Hearthline
