#pragma once
#include "game/scenes/DayReportHud.hpp"
#include "game/scenes/DaysHud.hpp"

namespace hearth {
class Scene;
}

namespace Hearthline {

class DayNightCycle;
class DayReportManager;
class NewDayLoading;
class QuestManager;
struct ShopSceneParts;

// What the day is made of, once wired.
struct DaySystems {
    DaysHud hud;
    DayReportHud reportHud;
    DayNightCycle* cycle = nullptr;
    QuestManager* quests = nullptr;
    DayReportManager* report = nullptr;
    NewDayLoading* loading = nullptr;
};

// The day clock on the sun and the sky with the authored tuning, the quest
// chain on the game manager's quest object, the day report and the
// end-of-day panel's bar; builds and wires their screens and hands the clock
// to the game manager and the customer spawner.
DaySystems WireDays(hearth::Scene& scene, ShopSceneParts& parts);

}  // namespace Hearthline
