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

// The day's part of the walking HUD: the clock with the week day at the top
// centre, the current quest's widget under the shop status, and the coin
// burst that plays while a quest reward is paid. Names are listed in
// docs/automation.md.
struct DaysHud {
    hearth::ui::Text* DayClockTxt = nullptr;
    hearth::ui::Text* WeekDayTxt = nullptr;
    hearth::SceneObject* SunIcon = nullptr;
    hearth::SceneObject* MoonIcon = nullptr;
    // Where the quest widget is made; the template itself waits, inactive, elsewhere.
    hearth::Transform* questUIParent = nullptr;
    hearth::SceneObject* questUiTemplate = nullptr;
    hearth::SceneObject* CoinsParticls = nullptr;
};

DaysHud BuildDaysHud(hearth::Scene& scene, hearth::Transform* walking, hearth::Transform* overlay);

// Hands the clock its two texts and the quest chain (when there is one) its
// widget template, the widget's place and the coin burst.
void WireDaysHud(const DaysHud& hud, DayNightCycle& cycle, QuestManager* quests);

}  // namespace Hearthline
