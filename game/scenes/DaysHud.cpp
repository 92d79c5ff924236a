/*
 * Builds the day clock, the quest widget and the coin burst out of UI widgets, with a tick and a
 * moon drawn by its own painter code. BuildDaysHud creates them and collects the pointers that
 * others need in a DaysHud; WireDaysHud later copies these into the clock and, if present, the
 * quest manager. The quest card is a template that stays hidden under its own holder, and the
 * burst starts switched off. Painter coordinates here grow downward, while widget offsets grow
 * upward.
 */
#include "game/scenes/DaysHud.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/QuestManager.hpp"
#include "game/days/questUiUpdater.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Rgb;
using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

// Under the shop status, above the stock delivery panel.
constexpr glm::vec2 kQuestSpot{40.0f, -240.0f};
// Shared by the visible spot, the template's holder and the burst, which starts from the centre of
// this rectangle.
constexpr glm::vec2 kQuestSize{560.0f, 86.0f};
// Must be at least 2, because the fan of coins divides by this count less one.
constexpr int kBurstCoins = 7;

// The disc takes just the alpha of the tint and stays green; the check takes the whole tint. The
// check is measured from the rect's corner and the disc from its centre, so the rect must be
// square, like the 58 by 58 tick widget.
ui::SpriteRef Tick() {
    return ui::Sprite::Icon(
        [](ui::Painter& p, const ui::Rect& r, glm::vec4 c) {
            glm::vec2 o = r.min;
            float s = std::min(r.width(), r.height());
            p.FillCircle(r.center(), s * 0.5f, Green * glm::vec4(1, 1, 1, c.a));
            p.Polyline({o + glm::vec2(0.27f, 0.52f) * s, o + glm::vec2(0.44f, 0.68f) * s,
                        o + glm::vec2(0.74f, 0.34f) * s},
                       c, s * 0.11f, false);
        },
        "Tick");
}

// The arc from angle `from` to `to` that passes through `via`, in n steps.
std::vector<glm::vec2> Arc(glm::vec2 centre, float rad, float from, float to, float via, int n) {
    // Adding two full turns keeps the value positive before fmod, so ccw lands between 0 and 360
    // degrees, and cw reaches the same end the other way round. From 0 to 90 via 180, ccw is 90
    // with its middle 135 away from via, while cw is -270 with its middle 45 away, so cw is
    // chosen.
    float ccw = std::fmod(to - from + 4.0f * glm::pi<float>(), glm::two_pi<float>());
    float cw = ccw - glm::two_pi<float>();
    auto gap = [&](float sweep) {
        float mid = from + sweep * 0.5f;
        return std::abs(std::remainder(mid - via, glm::two_pi<float>()));
    };
    const float sweep = gap(ccw) < gap(cw) ? ccw : cw;
    std::vector<glm::vec2> out;
    // Gives n + 1 points, both ends included; n must be above zero.
    for (int i = 0; i <= n; ++i) {
        float a = from + sweep * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * rad);
    }
    return out;
}

// A crescent: a disc less a smaller disc shifted toward the upper right,
// filled as a strip between the two arcs.
ui::SpriteRef Moon() {
    return ui::Sprite::Icon(
        [](ui::Painter& p, const ui::Rect& r, glm::vec4 c) {
            const glm::vec2 centre = r.center();
            const float rad = std::min(r.width(), r.height()) * 0.44f;
            const glm::vec2 biteCentre = centre + glm::vec2(0.45f, -0.32f) * rad;
            const float biteRad = rad * 0.84f;
            const float d = glm::length(biteCentre - centre);
            const glm::vec2 u = (biteCentre - centre) / d, side{-u.y, u.x};
            // Finds where the two circles cross: along is the distance from the disc's centre to
            // the line through both tips, h half the distance between the tips. For a radius of 1,
            // d is about 0.55, along 0.54 and h 0.84. The clamp keeps rounding from putting a
            // negative number under the root.
            const float along = (rad * rad - biteRad * biteRad + d * d) / (2.0f * d);
            const float h = std::sqrt(std::max(0.0f, rad * rad - along * along));
            const glm::vec2 tipA = centre + u * along + side * h, tipB = centre + u * along - side * h;
            auto angle = [](glm::vec2 v) { return std::atan2(v.y, v.x); };
            const float away = angle(-u);
            constexpr int kSteps = 32;
            // Both arcs run from tipA to tipB, bulging away from the bite, with the same step
            // count, so equal indices face each other and a step on both forms a quad of two
            // triangles. Different counts would break the strip.
            auto outer = Arc(centre, rad, angle(tipA - centre), angle(tipB - centre), away, kSteps);
            auto inner =
                Arc(biteCentre, biteRad, angle(tipA - biteCentre), angle(tipB - biteCentre), away, kSteps);
            for (int i = 0; i < kSteps; ++i) {
                p.FillTriangle(outer[i], outer[i + 1], inner[i + 1], c);
                p.FillTriangle(outer[i], inner[i + 1], inner[i], c);
            }
        },
        "Moon");
}

ui::Text* Caption(Scene& scene, const char* name, Transform* parent, const std::string& text, float size,
                  glm::vec4 color, float left, float bottom, float right, float top, bool bold = true) {
    ui::Text* label = Label(scene, name, parent, text, size, color, bold);
    label->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(left, bottom, right, top);
    label->wrap = false;
    return label;
}

// Sun and moon share one spot and the moon starts hidden; the clock receives both so that one can
// replace the other. The texts begin 110 from the left, clear of the sun, which ends at 98.
void BuildClock(Scene& scene, DaysHud& hud, Transform* root) {
    auto* panel = Widget(scene, "DayClock", root, kTopCentre, {0.0f, -30.0f}, {430.0f, 122.0f});
    Paint(panel->sceneObject(), glm::vec4(0.16f, 0.12f, 0.1f, 0.78f), PanelSprite(44.0f), false);
    Transform* t = panel->transform();
    hud.SunIcon =
        Picture(scene, "SunIcon", t, Icons::Sun(), {-160.0f, 0.0f}, {86.0f, 86.0f}, Gold)->sceneObject();
    hud.MoonIcon =
        Picture(scene, "MoonIcon", t, Moon(), {-160.0f, 0.0f}, {78.0f, 78.0f}, Rgb(0xdfe6ff))->sceneObject();
    hud.MoonIcon->SetActive(false);
    hud.DayClockTxt = Caption(scene, "DayClockTxt", t, DayNightCycle::ClockText(0), 56.0f, White, 110.0f,
                              42.0f, 20.0f, 6.0f);
    hud.WeekDayTxt = Caption(scene, "WeekDayTxt", t, "Monday", 30.0f, Gold, 110.0f, 8.0f, 20.0f, 76.0f);
}

// The template of the quest widget: a card with a gold badge, the task, the
// figure and the tick that shows once the target is reached.
SceneObject* BuildQuestTemplate(Scene& scene, Transform* holder) {
    auto* card = Widget(scene, "QuestWidget", holder, kTopLeft, {0.0f, 0.0f}, kQuestSize);
    // Stretched, so a copy takes the size of whatever parent it is put under.
    card->Stretch();
    Paint(card->sceneObject(), Cream, PanelSprite(36.0f), false);
    Transform* t = card->transform();
    auto* badge = Widget(scene, "QuestBadge", t, kTopLeft, {16.0f, -9.0f}, {112.0f, 32.0f});
    Paint(badge->sceneObject(), Gold, ui::Sprite::RoundedRect(16.0f), false);
    Caption(scene, "QuestTitle", badge->transform(), "QUEST", 22.0f, Ink, 0, 0, 0, 0);

    auto* updater = card->sceneObject()->AddComponent<questUiUpdater>();
    updater->QuestDescription =
        Caption(scene, "QuestDescription", t, "", 27.0f, Ink, 18.0f, 6.0f, 78.0f, 44.0f, false);
    updater->QuestDescription->horizontalAlign = ui::HorizontalAlign::Left;
    updater->numofcars =
        Caption(scene, "QuestProgress", t, "(0/0)", 30.0f, Orange, 140.0f, 46.0f, 78.0f, 4.0f);
    updater->numofcars->horizontalAlign = ui::HorizontalAlign::Right;
    auto* tick = Widget(scene, "TickCompleted", t, kRight, {-12.0f, 0.0f}, {58.0f, 58.0f});
    Paint(tick->sceneObject(), White, Tick(), false);
    tick->sceneObject()->SetActive(false);
    updater->TickCompleted = tick->sceneObject();

    auto* punch = updater->numofcars->sceneObject()->AddComponent<hearth::TweenAnimation>();
    punch->type = hearth::TweenAnimationType::PunchScale;
    punch->to = glm::vec3(0.3f);
    punch->duration = 0.35f;
    punch->autoPlay = false;
    updater->NumAnim = punch;
    return card->sceneObject();
}

void BuildQuestSpot(Scene& scene, DaysHud& hud, Transform* root) {
    auto* spot = Widget(scene, "QuestUIParent", root, kTopLeft, kQuestSpot, kQuestSize);
    hud.questUIParent = spot->transform();
    // Made under the walking HUD so it lays out like the copies; never shown itself.
    auto* holder = Widget(scene, "QuestTemplates", root, kTopLeft, kQuestSpot, kQuestSize);
    hud.questUiTemplate = BuildQuestTemplate(scene, holder->transform());
    // The holder is switched off rather than the card, so the card's own active flag stays on.
    holder->sceneObject()->SetActive(false);
}

// Coins that spring out of the quest widget and rise toward the coin counter.
void BuildCoinBurst(Scene& scene, DaysHud& hud, Transform* overlay) {
    auto* burst = Widget(scene, "CoinsParticls", overlay, kTopLeft,
                         kQuestSpot + glm::vec2(kQuestSize.x * 0.5f, -kQuestSize.y * 0.5f), {10.0f, 10.0f});
    for (int i = 0; i < kBurstCoins; ++i) {
        // Spreads the coins over an arc from 27 to 153 degrees, shifted 120 to the left: the first
        // ends at about (112, 213), the fourth at (-120, 300) and the last at (-352, 213).
        float a = glm::pi<float>() * (0.15f + 0.7f * static_cast<float>(i) / (kBurstCoins - 1));
        glm::vec3 to{std::cos(a) * 260.0f - 120.0f, 140.0f + std::sin(a) * 160.0f, 0.0f};
        auto* coin = Picture(scene, "Coin", burst->transform(), Icons::Coin(), {0.0f, 0.0f}, {72.0f, 72.0f});
        auto* fly = coin->sceneObject()->AddComponent<hearth::TweenAnimation>();
        fly->type = hearth::TweenAnimationType::LocalMove;
        fly->from = glm::vec3(0.0f);
        fly->to = to;
        fly->duration = 0.6f;
        fly->delay = 0.05f * static_cast<float>(i);
        fly->ease = hearth::Ease::OutBack;
        // Two loops with Yoyo make one trip out and one back; the delay of 0.05 s per coin starts
        // the last one 0.3 s after the first.
        fly->loops = 2;
        fly->loopType = hearth::LoopType::Yoyo;
        fly->loopHold = 0.5f;
    }
    hud.CoinsParticls = burst->sceneObject();
    hud.CoinsParticls->SetActive(false);
}

}  // namespace

DaysHud BuildDaysHud(Scene& scene, Transform* walking, Transform* overlay) {
    DaysHud hud;
    BuildClock(scene, hud, walking);
    BuildQuestSpot(scene, hud, walking);
    BuildCoinBurst(scene, hud, overlay ? overlay : walking);
    return hud;
}

// The clock is wired before the null check, so it gets its texts and icons without quests too; the
// quest template, its place and the burst are then handed to nobody.
void WireDaysHud(const DaysHud& hud, DayNightCycle& cycle, QuestManager* quests) {
    cycle.timeText = hud.DayClockTxt;
    cycle.dayText = hud.WeekDayTxt;
    cycle.dayIcon = hud.SunIcon;
    cycle.nightIcon = hud.MoonIcon;
    if (!quests) return;
    quests->questUiTemplate = hud.questUiTemplate;
    quests->questUIParent = hud.questUIParent;
    quests->CoinsParticls = hud.CoinsParticls;
}

}  // namespace Hearthline
