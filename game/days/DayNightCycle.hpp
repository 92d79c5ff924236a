#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "game/days/ColorGradient.hpp"

namespace hearth {
class Light;
class SkyMaterial;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

// The shop's day: a clock from 07:00 AM (timeOfDay 0) to 07:00 PM (180) over
// dayLengthInMinutes of game time. It turns and tints the sun, tints the sky,
// shows the clock and the week day, switches to the night music at 05:40 PM
// and at 07:00 PM closes the shop for the night. Night is the frozen end of
// the day until StartNewDay runs the new-day sequence, which advances the
// week day and the day count in the store.
class DayNightCycle : public hearth::Behaviour<DayNightCycle> {
public:
    static constexpr float kDayEnd = 180.0f;
    // 05:40 PM on the clock.
    static constexpr float kNightMusicAt = 160.0f;
    // 06:56 PM: where the clock waits while the first-day tutorial runs.
    static constexpr float kTutorialHold = 179.0f;
    static constexpr int kWeekDays = 7;
    static constexpr float kNewDayAdvanceSeconds = 1.0f;
    static constexpr float kNewDayFinishSeconds = 5.0f;

    hearth::Light* directionalLight = nullptr;
    // Sun colour and sky tint, sampled at the day's progress 0..1.
    ColorGradient lightColor;
    ColorGradient skyboxColor;
    float dayLengthInMinutes = 1.0f;
    hearth::ui::Text* timeText = nullptr;
    hearth::ui::Text* dayText = nullptr;
    // The clock's sun and moon pictures, one shown by day, the other at night; optional.
    hearth::SceneObject* dayIcon = nullptr;
    hearth::SceneObject* nightIcon = nullptr;

    float timeOfDay = 0.0f;
    float dayLengthInSeconds = 60.0f;
    // The scene's sky material, taken when the clock first runs.
    hearth::SkyMaterial* skyboxMaterial = nullptr;
    bool isDayTime = true;
    // Week-day index 0..6, Monday first.
    int dayCounter = 0;
    // Number of the current day, from 1.
    int CurrrentDay = 1;
    std::array<std::string, kWeekDays> weekDays{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                "Friday", "Saturday", "Sunday"};
    bool alreadyplayed = false;

    // "07:00 AM" .. "07:00 PM" for t from 0 to 180.
    static std::string ClockText(float t);
    // Whole minutes since 07:00 AM that the clock shows at t.
    static int ClockMinutes(float t);

    // Starts the new-day sequence; once per night (a second tap, or a call
    // while the day still runs, is refused with a log line).
    void StartNewDay();
    // Sun rotation and colour, sky tint, for the current timeOfDay.
    void UpdateLighting();
    void UpdateClock();
    // The week day and day count from the store, a week day out of range repaired.
    void LoadDayCounters();
    bool newDayRunning() const { return newDayStarted_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AdvanceTime(float delta);
    void EndDay();
    void ShowWeekDay();
    void ShowIcon();
    hearth::Sequence NewDayCo();

    bool newDayStarted_ = false;
    int stateProvider_ = 0;
    // The clock's text changes once a game minute: made again only then.
    int clockMinutes_ = -1;
    std::string clockText_;
};

}  // namespace Hearthline
