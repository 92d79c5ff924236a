// The day's per-frame logic: the clock advancing, turning and tinting the sun
// and the sky and rewriting its text, and the quest widget's refresh after a
// counted event (the quests do nothing per frame). Headless.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/ui/Text.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/DayTuning.hpp"
#include "game/days/QuestManager.hpp"
#include "game/days/questUiUpdater.hpp"

namespace {

using namespace Hearthline;

// Calls Update directly rather than running whole engine frames, so the timing holds the clock's
// own work and none of the scene's other per-frame cost.
void DayClockFrame(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("days");
    scene.CreateObject("Sky")->AddComponent<hearth::Skybox>();
    auto* cycle = scene.CreateObject("DayNightCycle")->AddComponent<DayNightCycle>();
    const DayTuning tuning = DayTuning::Authored();
    cycle->directionalLight = scene.CreateObject("Sun")->AddComponent<hearth::Light>();
    cycle->lightColor = tuning.lightColor;
    cycle->skyboxColor = tuning.skyboxColor;
    // In minutes: at 1/60 s a call, a million iterations advance about 278 minutes of this
    // million-minute day.
    cycle->dayLengthInMinutes = 1e6f;  // never reaches the night
    cycle->timeText = scene.CreateObject("DayClockTxt")->AddComponent<hearth::ui::Text>();
    hearth::Engine::RunFrames(2);
    // Set after the two warm-up frames and before the loop. No engine frame runs inside the loop,
    // so this one step serves every iteration.
    hearth::Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        cycle->Update();
        benchmark::DoNotOptimize(cycle->timeText->text.data());
    }
    hearth::Engine::Reset();
}
BENCHMARK(DayClockFrame)->Unit(benchmark::kMicrosecond);

// Times CheckQuestLimit alone, on one active quest whose widget has just the two texts wired
// below. Saved values are wiped first, so progress kept from an earlier run cannot change the
// starting count, and wiped again at the end.
void QuestEventRefresh(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    hearth::PlayerPrefs::DeleteAll();
    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("quests");
    hearth::SceneObject* holder = scene.CreateObject("Templates");
    hearth::SceneObject* widget = scene.CreateObject("QuestWidget", holder->transform());
    auto* ui = widget->AddComponent<questUiUpdater>();
    ui->QuestDescription =
        scene.CreateObject("QuestDescription", widget->transform())->AddComponent<hearth::ui::Text>();
    ui->numofcars =
        scene.CreateObject("QuestProgress", widget->transform())->AddComponent<hearth::ui::Text>();
    // Only the holder is switched off. The widget is inactive through its parent, while its own
    // active flag is left alone.
    holder->SetActive(false);
    auto* quests = scene.CreateObject("QuestManager")->AddComponent<QuestManager>();
    // The target, 1 << 30, is about 1.07 billion events, far more than a run makes, so the loop
    // keeps measuring the refresh and not a quest's completion.
    quests->questData.Days = {
        {"Serve a great many customers", 1 << 30, Quest::questType::PerformCheckOuts, 500}};
    quests->questUiTemplate = widget;
    quests->questUIParent = scene.CreateObject("QuestUIParent")->transform();
    hearth::Engine::RunFrames(2);
    for (auto _ : state) quests->CheckQuestLimit(Quest::questType::PerformCheckOuts);
    hearth::Engine::Reset();
    hearth::PlayerPrefs::DeleteAll();
}
BENCHMARK(QuestEventRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
