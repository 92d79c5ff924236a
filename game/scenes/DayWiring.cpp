/*
 * Sets up the running day in the shop scene: the clock, the quest chain, the report and their
 * screens. WireDays creates them in dependency order, since a screen has to exist before a system
 * can be given its widgets, then passes the clock to the game manager and the spawner. Quests, the
 * game manager and the spawner may be absent; the rest is still made.
 */
#include "game/scenes/DayWiring.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/DayQuestData.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/days/DayTuning.hpp"
#include "game/days/NewDayLoading.hpp"
#include "game/days/QuestManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/shop/GameManager.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;

DayNightCycle* MakeClock(Scene& scene, const ShopSceneParts& parts, const DayTuning& tuning) {
    // Its own object, made after the game manager's, so a new game's wipe of
    // the store has happened when the clock first reads its counters.
    auto* cycle = scene.CreateObject("DayNightCycle")->AddComponent<DayNightCycle>();
    cycle->directionalLight = parts.world.Sun;
    cycle->lightColor = tuning.lightColor;
    cycle->skyboxColor = tuning.skyboxColor;
    cycle->dayLengthInMinutes = tuning.dayLengthInMinutes;
    return cycle;
}

// Returns null without a game manager or a quest object; WireDaysHud accepts that and leaves the
// quest widgets unwired.
QuestManager* MakeQuests(const ShopSceneParts& parts) {
    SceneObject* host = parts.game ? parts.game->questManager : nullptr;
    if (!host) return nullptr;
    // Awake publishes the manager: it must wait for the game manager to decide
    // that no tutorial runs.
    host->SetActive(false);
    auto* quests = host->AddComponent<QuestManager>();
    quests->questData = DayQuestData::Authored();
    return quests;
}

}  // namespace

DaySystems WireDays(Scene& scene, ShopSceneParts& parts) {
    DaySystems out;
    const DayTuning tuning = DayTuning::Authored();
    Transform* walking = parts.hud.PlayerUiCanvas ? parts.hud.PlayerUiCanvas->transform() : nullptr;
    // Without an overlay canvas the report and the coin burst go on the walking canvas.
    Transform* overlay = parts.hud.OverlayCanvas ? parts.hud.OverlayCanvas->transform() : walking;

    out.cycle = MakeClock(scene, parts, tuning);
    out.quests = MakeQuests(parts);
    out.hud = BuildDaysHud(scene, walking, overlay);
    WireDaysHud(out.hud, *out.cycle, out.quests);

    out.report = scene.CreateObject("DayReportManager")->AddComponent<DayReportManager>();
    out.reportHud = BuildDayReportHud(scene, overlay);
    // The bar component goes on the panel while that is inactive, so the clock and the timings are
    // set before the panel is first shown.
    out.loading = out.reportHud.NewDayLoadPanel->AddComponent<NewDayLoading>();
    out.loading->dayNightCycle = out.cycle;
    out.loading->fillDelay = tuning.newDayBarDelay;
    out.loading->fillSeconds = tuning.newDayBarSeconds;
    WireDayReportHud(out.reportHud, *out.report, *out.loading, parts.ui);

    if (parts.game) parts.game->daynightCycle = out.cycle;
    if (parts.customers.spawner) parts.customers.spawner->daynightManager = out.cycle;
    return out;
}

}  // namespace Hearthline
