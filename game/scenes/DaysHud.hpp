#pragma once

namespace hearth {
class Scene;
class SceneObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

class DayNightCycle;
class QuestManager;
struct ShopSceneParts;

// The day's part of the walking HUD: the clock with the week day at the top
// centre, the current quest's widget under the shop status, and the coin
// burst that plays while a quest reward is paid. Names are listed in
// docs/automation.md.
struct DaysHud {
    hearth::ui::Text* DayClockTxt = nullptr;
    hearth::ui::Text* WeekDayTxt = nullptr;
    // Where the quest widget is made; the template itself waits, inactive, elsewhere.
    hearth::Transform* questUIParent = nullptr;
    hearth::SceneObject* questUiTemplate = nullptr;
    hearth::SceneObject* CoinsParticls = nullptr;
};

DaysHud BuildDaysHud(hearth::Scene& scene, hearth::Transform* walking, hearth::Transform* overlay);

// What the day is made of, once wired.
struct DaySystems {
    DaysHud hud;
    DayNightCycle* cycle = nullptr;
    QuestManager* quests = nullptr;
};

// The day clock on the sun and the sky with the authored tuning, the quest
// chain on the game manager's quest object, and the clock handed to the game
// manager and the customer spawner.
DaySystems WireDays(hearth::Scene& scene, ShopSceneParts& parts);

}  // namespace Hearthline
