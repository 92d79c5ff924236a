/*
 * Runs the shop's clock and what hangs on it. During the day Update moves timeOfDay on, then
 * derives the light and the clock text from it; reaching the end value calls EndDay, which clears
 * isDayTime and so stops Update. StartNewDay is accepted only in that stopped state and starts
 * NewDayCo, a timed sequence that stores the new counters, rewinds the clock and sets isDayTime
 * again. newDayStarted_ stays set from that request until the next EndDay. The shop, HUD, sound,
 * checkout and report singletons are tested for null before use, so the clock also runs without
 * them.
 */
#include "game/days/DayNightCycle.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Skybox.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/OpenDoor.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/SoundsManager.hpp"
#include "game/shop/ToogleSignBoard.hpp"

namespace Hearthline {
namespace {

using hearth::PlayerPrefs;

// The sun's path: just below the horizon at dawn, over the shop, and down
// past the other horizon by the end of the day.
constexpr float kSunDawnPitch = -5.0f;
constexpr float kSunSweep = 205.0f;
constexpr float kSunYaw = 170.0f;
// A hundredth of a clock minute: far below what the clock shows, far above
// the error a day's worth of frame steps leaves in timeOfDay.
constexpr double kClockSlack = 0.01;

void PlayDayMusic(bool day) {
    if (SoundsManager::Instance) SoundsManager::Instance->GamebgSound(day);
}

void ShowClosedStatus() {
    GameUIManager* hud = GameUIManager::Instance;
    if (hud && hud->OfficeStatus) hud->OfficeStatus->text = GameManager::StatusLine(false);
}

// Switching the sign's trigger off sends no exit, so a player standing at the
// sign would keep an open-shop button that reopens the shop at night.
void HideShopToggle() {
    GameUIManager* hud = GameUIManager::Instance;
    if (hud && hud->ToogleOfficeBtn) hud->ToogleOfficeBtn->sceneObject()->SetActive(false);
}

}  // namespace

int DayNightCycle::ClockMinutes(float t) {
    // Counted so that a time a rounding error short of a minute (160 is
    // 05:40 PM) still reads as that minute.
    const double minutesIn = static_cast<double>(t) / kDayEnd * 12.0 * 60.0;
    // One unit of timeOfDay is four clock minutes, so 45.5 gives 182, which ClockText shows as
    // 10:02 AM.
    return static_cast<int>(std::floor(minutesIn + kClockSlack));
}

std::string DayNightCycle::ClockText(float t) {
    const int total = ClockMinutes(t);
    // Minute 0 is 07:00, so 640 minutes give hour 17 and minute 40, shown as 05:40 PM. Noon stays
    // 12 and counts as PM.
    const int hour = 7 + total / 60;
    const int minutes = total % 60;
    int shown = hour < 13 ? hour : hour - 12;
    if (shown == 0) shown = 12;
    return fmt::format("{:02}:{:02} {}", shown, minutes, hour > 11 ? "PM" : "AM");
}

void DayNightCycle::Awake() {
    // The provider captures this, so OnDestroy has to remove it before the object goes away.
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["DayNightCycle.timeOfDay"] = timeOfDay;
        state["DayNightCycle.isDayTime"] = isDayTime;
        state["DayNightCycle.dayCounter"] = dayCounter;
        state["DayNightCycle.CurrrentDay"] = CurrrentDay;
    });
}

void DayNightCycle::OnDestroy() {
    hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
}

void DayNightCycle::Start() {
    dayLengthInSeconds = dayLengthInMinutes * 60.0f;
    // The negated comparison catches NaN as well as zero and negative lengths. AdvanceTime divides
    // by this value.
    if (!(dayLengthInSeconds > 0.0f)) {
        hearth::Log::Warning("DayNightCycle: a day of {} minutes cannot run; one minute is used",
                             dayLengthInMinutes);
        dayLengthInSeconds = 60.0f;
    }
    // Has to come before ShowWeekDay, which reads dayCounter. The time within the day is not
    // loaded, so a restart begins the stored day again at 07:00 AM.
    LoadDayCounters();
    timeOfDay = 0.0f;
    skyboxMaterial = hearth::RenderSettings::skybox();
    UpdateLighting();
    ShowWeekDay();
    UpdateClock();
    ShowIcon();
    PlayDayMusic(true);
}

// The frame that ends the day still runs both refreshes after AdvanceTime, so light and clock
// reach their 07:00 PM state before later frames stop at the test.
void DayNightCycle::Update() {
    if (!isDayTime) return;
    AdvanceTime(hearth::Time::deltaTime);
    UpdateLighting();
    UpdateClock();
}

void DayNightCycle::AdvanceTime(float delta) {
    // Taken before time is added: once the tutorial has moved the clock to the end itself, running
    // is false and the hold below does not pull it back to 179.
    const bool running = timeOfDay < kDayEnd;
    // In a five-minute day (300 seconds) each second adds 0.6, which reaches 180 after 300
    // seconds.
    timeOfDay += delta / dayLengthInSeconds * kDayEnd;
    // The first day's night waits for the tutorial's last customer: the
    // tutorial itself moves the clock on to nightfall.
    if (running && GameManager::InTutorial()) timeOfDay = std::min(timeOfDay, kTutorialHold);
    // alreadyplayed limits the switch to once a day; NewDayCo clears it for the next evening.
    if (timeOfDay > kNightMusicAt && !alreadyplayed) {
        alreadyplayed = true;
        PlayDayMusic(false);
    }
    if (timeOfDay >= kDayEnd) EndDay();
}

void DayNightCycle::EndDay() {
    // The last frame usually overshoots, so the value is set back to exactly the end, which the
    // clock shows as 07:00 PM.
    timeOfDay = kDayEnd;
    isDayTime = false;
    newDayStarted_ = false;
    GameManager* game = GameManager::Instance;
    if (game) game->isShopOpen = false;
    // The totals still belong to this day here; NewDayCo clears them later through ResetDayReport.
    if (DayReportManager::Instance) DayReportManager::Instance->RecordDay(CurrrentDay, dayCounter);
    if (game) game->CheckEndDay();
    if (game && game->SignBoard) {
        game->SignBoard->ToggleBoard(false);
        if (game->SignBoard->TriggerCol) game->SignBoard->TriggerCol->SetEnabled(false);
    }
    ShowClosedStatus();
    HideShopToggle();
    if (game && game->_OfficeDoors) game->_OfficeDoors->CloseDoors();
    ShowIcon();
}

void DayNightCycle::UpdateLighting() {
    float p = timeOfDay / kDayEnd;
    if (directionalLight) {
        float pitch = kSunDawnPitch + kSunSweep * std::clamp(p, 0.0f, 1.0f);
        directionalLight->transform()->localRotation = hearth::EulerDegrees({pitch, kSunYaw, 0.0f});
        directionalLight->color = lightColor.Evaluate(p);
    }
    if (skyboxMaterial) skyboxMaterial->SetColor("_Tint", skyboxColor.Evaluate(p));
}

void DayNightCycle::UpdateClock() {
    if (!timeText) return;
    const int minutes = ClockMinutes(timeOfDay);
    // clockMinutes_ starts at -1, which no time of day gives, so the first call builds the text.
    if (minutes != clockMinutes_) {
        clockMinutes_ = minutes;
        clockText_ = ClockText(timeOfDay);
    }
    timeText->text = clockText_;
}

void DayNightCycle::ShowIcon() {
    if (dayIcon) dayIcon->SetActive(isDayTime);
    if (nightIcon) nightIcon->SetActive(!isDayTime);
}

void DayNightCycle::ShowWeekDay() {
    if (dayText) dayText->text = weekDays[static_cast<size_t>(std::clamp(dayCounter, 0, kWeekDays - 1))];
}

void DayNightCycle::LoadDayCounters() {
    dayCounter = PlayerPrefs::GetInt(PrefKeys::DayCounter, 0);
    // A negative index is as unusable as one past Sunday.
    if (dayCounter >= kWeekDays || dayCounter < 0) {
        dayCounter = 0;
        PlayerPrefs::SetInt(PrefKeys::DayCounter, 0);
        PlayerPrefs::Save();
    }
    CurrrentDay = PlayerPrefs::GetInt(PrefKeys::TotalDays, PrefKeys::TotalDaysDefault);
}

void DayNightCycle::StartNewDay() {
    // isDayTime refuses calls by day; newDayStarted_ refuses a second call in the wait before
    // NewDayCo ends the night.
    if (isDayTime || newDayStarted_) {
        hearth::Log::Info("DayNightCycle: the new day has already been started");
        return;
    }
    newDayStarted_ = true;
    StartSequence(NewDayCo());
}

hearth::Sequence DayNightCycle::NewDayCo() {
    if (OrderManager* checkout = OrderManager::Instance) {
        checkout->CurrentCustomer = nullptr;
        checkout->AwaitngCus = nullptr;
        checkout->CloseCheckOutPanel();
    }
    co_await hearth::WaitForSeconds(kNewDayAdvanceSeconds);

    ++dayCounter;
    ++CurrrentDay;
    PlayerPrefs::SetInt(PrefKeys::TotalDays, CurrrentDay);
    // After Sunday this stores 7. The field is wrapped just below, and LoadDayCounters then finds
    // the 7 in the store and replaces it with 0.
    PlayerPrefs::SetInt(PrefKeys::DayCounter, dayCounter);
    PlayerPrefs::Save();
    // Without the wrap ShowWeekDay would clamp 7 to 6 and show Sunday again.
    if (dayCounter >= kWeekDays) dayCounter = 0;
    timeOfDay = 0.0f;
    // Update works again from here on, so the new day's clock already moves during the second
    // wait.
    isDayTime = true;
    ShowWeekDay();
    UpdateLighting();
    LoadDayCounters();
    UpdateClock();
    ShowIcon();
    if (DayReportManager::Instance) DayReportManager::Instance->ResetDayReport();
    if (GameManager::Instance) GameManager::Instance->SetNewDay();
    co_await hearth::WaitForSeconds(kNewDayFinishSeconds);

    // The singletons are looked up afresh after the wait, as the objects may have changed while
    // the sequence was suspended.
    GameManager* game = GameManager::Instance;
    if (game) game->ResetPlayerPos();
    GameUIManager* hud = GameUIManager::Instance;
    if (hud && hud->NewDayLoadPanel) hud->NewDayLoadPanel->SetActive(false);
    alreadyplayed = false;
    if (game) game->isShopOpen = false;
    ShowClosedStatus();
    PlayDayMusic(true);
    if (hud && hud->StartNewDayBtn) hud->StartNewDayBtn->SetActive(false);
}

}  // namespace Hearthline
