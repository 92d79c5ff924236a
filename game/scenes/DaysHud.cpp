#include "game/scenes/DaysHud.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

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

constexpr glm::vec2 kQuestSpot{40.0f, -262.0f};
constexpr glm::vec2 kQuestSize{560.0f, 150.0f};
constexpr int kBurstCoins = 7;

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

ui::Text* Caption(Scene& scene, const char* name, Transform* parent, const std::string& text, float size,
                  glm::vec4 color, float left, float bottom, float right, float top, bool bold = true) {
    ui::Text* label = Label(scene, name, parent, text, size, color, bold);
    label->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(left, bottom, right, top);
    label->wrap = false;
    return label;
}

void BuildClock(Scene& scene, DaysHud& hud, Transform* root) {
    auto* panel = Widget(scene, "DayClock", root, kTopCentre, {0.0f, -30.0f}, {430.0f, 122.0f});
    Paint(panel->sceneObject(), glm::vec4(0.16f, 0.12f, 0.1f, 0.78f), PanelSprite(44.0f), false);
    Transform* t = panel->transform();
    Picture(scene, "SunIcon", t, Icons::Sun(), {-160.0f, 0.0f}, {86.0f, 86.0f}, Gold);
    hud.DayClockTxt = Caption(scene, "DayClockTxt", t, DayNightCycle::ClockText(0), 56.0f, White, 110.0f,
                              42.0f, 20.0f, 6.0f);
    hud.WeekDayTxt = Caption(scene, "WeekDayTxt", t, "Monday", 30.0f, Gold, 110.0f, 8.0f, 20.0f, 76.0f);
}

// The template of the quest widget: a card with a gold badge, the task, the
// figure and the tick that shows once the target is reached.
SceneObject* BuildQuestTemplate(Scene& scene, Transform* holder) {
    auto* card = Widget(scene, "QuestWidget", holder, kTopLeft, {0.0f, 0.0f}, kQuestSize);
    card->Stretch();
    Paint(card->sceneObject(), Cream, PanelSprite(36.0f), false);
    Transform* t = card->transform();
    auto* badge = Widget(scene, "QuestBadge", t, kTopLeft, {18.0f, -16.0f}, {150.0f, 44.0f});
    Paint(badge->sceneObject(), Gold, ui::Sprite::RoundedRect(22.0f), false);
    Caption(scene, "QuestTitle", badge->transform(), "QUEST", 28.0f, Ink, 0, 0, 0, 0);

    auto* updater = card->sceneObject()->AddComponent<questUiUpdater>();
    updater->QuestDescription =
        Caption(scene, "QuestDescription", t, "", 34.0f, Ink, 22.0f, 14.0f, 150.0f, 66.0f, false);
    updater->QuestDescription->wrap = true;
    updater->QuestDescription->SetAlignment(ui::HorizontalAlign::Left, ui::VerticalAlign::Middle);
    updater->numofcars =
        Caption(scene, "QuestProgress", t, "(0/0)", 40.0f, Orange, 190.0f, 84.0f, 76.0f, 12.0f);
    updater->numofcars->horizontalAlign = ui::HorizontalAlign::Right;
    auto* tick = Widget(scene, "TickCompleted", t, kRight, {-18.0f, -14.0f}, {96.0f, 96.0f});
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
    holder->sceneObject()->SetActive(false);
}

// Coins that spring out of the quest widget and rise toward the coin counter.
void BuildCoinBurst(Scene& scene, DaysHud& hud, Transform* overlay) {
    auto* burst = Widget(scene, "CoinsParticls", overlay, kTopLeft,
                         kQuestSpot + glm::vec2(kQuestSize.x * 0.5f, -kQuestSize.y * 0.5f), {10.0f, 10.0f});
    for (int i = 0; i < kBurstCoins; ++i) {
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

void WireDaysHud(const DaysHud& hud, DayNightCycle& cycle, QuestManager* quests) {
    cycle.timeText = hud.DayClockTxt;
    cycle.dayText = hud.WeekDayTxt;
    if (!quests) return;
    quests->questUiTemplate = hud.questUiTemplate;
    quests->questUIParent = hud.questUIParent;
    quests->CoinsParticls = hud.CoinsParticls;
}

}  // namespace Hearthline
