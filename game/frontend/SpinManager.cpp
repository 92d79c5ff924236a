/*
 * Runs the free-spin countdown by polling: the saved flag and the time since lastFreeSpinUsed
 * decide whether a spin is due, and the labels and buttons follow. Start loads or repairs the
 * saved time, then FixedUpdate rechecks on each step until the free-spin button is up; from then
 * on that button's active state is the sign that a spin is waiting. UseFreeSpin hides it, which
 * lets the countdown run again, and hands the turn to the wheel. The wheel's spinning flag is only
 * read here, to gate the buttons and the closing of the panel.
 */
#include "game/frontend/SpinManager.hpp"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/frontend/SpinWheel.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {
namespace {

using hearth::Log;
using hearth::PlayerPrefs;

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kWaitingYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

uint64_t NowTicks() {
    return static_cast<uint64_t>(hearth::DateTime::Now().Ticks());
}

void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

bool Shown(const hearth::SceneObject* obj) {
    return obj && obj->activeSelf();
}

void Interactable(hearth::SceneObject* obj, bool on) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<hearth::ui::Button>()) b->interactable = on;
}

void StoreLastFreeSpin(uint64_t ticks) {
    PlayerPrefs::SetString(PrefKeys::LastFreeSpinUsed, std::to_string(ticks));
    PlayerPrefs::Save();
}

// Strict parse: the whole text must be one unsigned number, so "12a", "-5" and an empty string
// fail, as does a value too large for 64 bits. On failure out may already hold a partial number
// (12 for "12a"), so the caller has to replace it, as Start does.
bool ParseTicks(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void SpinManager::Start() {
    // Both keys are created only when absent, so a relaunch keeps the running wait and a used
    // first spin stays used.
    if (!PlayerPrefs::HasKey(PrefKeys::LastFreeSpinUsed))
        PlayerPrefs::SetString(PrefKeys::LastFreeSpinUsed, std::to_string(NowTicks()));
    if (!PlayerPrefs::HasKey(PrefKeys::HasFreeSpin)) PlayerPrefs::SetInt(PrefKeys::HasFreeSpin, 1);
    PlayerPrefs::Save();
    const std::string stored = PlayerPrefs::GetString(PrefKeys::LastFreeSpinUsed, "");
    if (!ParseTicks(stored, lastFreeSpinUsed)) {
        Log::Warning("SpinManager: the last free spin time \"{}\" cannot be read; counted from now",
                     stored.substr(0, 40));
        lastFreeSpinUsed = NowTicks();
        StoreLastFreeSpin(lastFreeSpinUsed);
    }
    state_.Set([this](nlohmann::ordered_json& state) {
        state["SpinManager.freeSpinDue"] = Shown(FreeSpinBtn);
        state["SpinManager.isSpinPanelOpened"] = isSpinPanelOpened;
        state["SpinManager.MainTimeTxt"] = MainTimeTxt ? MainTimeTxt->text : "";
    });
    if (HasFreeSpin()) {
        ShowDue();
        // An ad for a spin is not offered while a free one waits.
        Show(AdSpinBtn, false);
    } else {
        if (TimeAnimator) TimeAnimator->SetEnabled(false);
        Show(FreeSpinBtn, false);
        Show(SpinBtn, true);
        UpdateText();
    }
    UpdateButtons();
}

void SpinManager::FixedUpdate() {
    UpdateButtons();
    // A visible button means the due state is already set up; without this return the label tween
    // would restart on each step.
    if (Shown(FreeSpinBtn)) return;
    UpdateText();
    if (!HasFreeSpin()) return;
    // HasFreeSpin may just have written 00:00:00 into the labels; ShowDue replaces it.
    ShowDue();
    Show(FreeSpinBtn, true);
    Show(SpinBtn, false);
    Show(AdSpinBtn, false);
    UpdateButtons();
}

void SpinManager::ShowDue() {
    if (MainTimeTxt) {
        MainTimeTxt->color = kWhite;
        MainTimeTxt->text = kSpinNow;
    }
    if (timeText) timeText->text = kSpinNow;
    if (TimeAnimator) {
        TimeAnimator->SetEnabled(true);
        TimeAnimator->DORestart();
    }
}

void SpinManager::UpdateButtons() {
    const bool resting = !_spinWheel || !_spinWheel->spinning;
    const bool canPay =
        CurrencyManager::instance && CurrencyManager::instance->GetCoins() >= SpinWheel::kSpinPrice;
    Interactable(SpinBtn, resting && canPay);
    Interactable(FreeSpinBtn, resting);
    Interactable(AdSpinBtn, resting);
    Interactable(CloseSpinBtn, resting);
}

uint64_t SpinManager::ElapsedMs() {
    const uint64_t now = NowTicks();
    // Both times are unsigned, so a stored time later than now would wrap to a huge elapsed time
    // and make a spin due at once. Moving it to now gives 0 elapsed instead.
    if (now < lastFreeSpinUsed) {
        Log::Warning(
            "SpinManager: the last free spin is later than now (the clock was set back); "
            "the wait counts from now");
        lastFreeSpinUsed = now;
        StoreLastFreeSpin(now);
    }
    // 10000 ticks make one millisecond: 25,000,000 ticks apart gives 2500.
    return (now - lastFreeSpinUsed) / 10000;
}

bool SpinManager::HasFreeSpin() {
    if (PlayerPrefs::GetInt(PrefKeys::HasFreeSpin, 0) > 0) return true;
    const float remaining = (TimeToOpen - static_cast<float>(ElapsedMs())) / 1000.0f;
    if (remaining < 0) {
        if (timeText) timeText->text = "00:00:00";
        if (MainTimeTxt) MainTimeTxt->text = "00:00:00";
        return true;
    }
    return false;
}

std::string SpinManager::TimeLeftText(float TimeToOpen, uint64_t elapsedMs) {
    // 18,429,000 ms with nothing elapsed is r = 18429, which gives 5 hours, (18429 - 18000) / 60 =
    // 7 minutes and 18429 % 60 = 9 seconds. The fraction is cut off, so the last 999 ms read 0h
    // 00m 00s, and an overdue time is held at zero.
    const double left = (static_cast<double>(TimeToOpen) - static_cast<double>(elapsedMs)) / 1000.0;
    const long long r = left > 0 ? static_cast<long long>(left) : 0;
    const long long hours = r / 3600, minutes = (r - hours * 3600) / 60, seconds = r % 60;
    return fmt::format("{}h {:02}m {:02}s", hours, minutes, seconds);
}

void SpinManager::UpdateText() {
    const std::string text = TimeLeftText(TimeToOpen, ElapsedMs());
    if (timeText) timeText->text = text;
    if (MainTimeTxt) MainTimeTxt->text = text;
}

void SpinManager::OpenSpinPanel() {
    isSpinPanelOpened = true;
    Show(_spinPanel, true);
}

void SpinManager::CloseSpinPanel() {
    if (_spinWheel && _spinWheel->spinning) return;
    isSpinPanelOpened = false;
    Show(_spinPanel, false);
}

void SpinManager::UseFreeSpin() {
    if (_spinWheel && _spinWheel->spinning) {
        Log::Info("SpinManager: the wheel is still turning; the free spin waits");
        return;
    }
    lastFreeSpinUsed = NowTicks();
    PlayerPrefs::SetString(PrefKeys::LastFreeSpinUsed, std::to_string(lastFreeSpinUsed));
    Show(FreeSpinBtn, false);
    Show(SpinBtn, true);
    if (MainTimeTxt) MainTimeTxt->color = kWaitingYellow;
    if (TimeAnimator) {
        TimeAnimator->DORewind();
        TimeAnimator->SetEnabled(false);
    }
    // The new time and the cleared flag are both saved before the wheel starts, so quitting
    // mid-spin does not bring the free spin back.
    PlayerPrefs::SetInt(PrefKeys::HasFreeSpin, 0);
    PlayerPrefs::Save();
    if (_spinWheel) _spinWheel->Spin(0);
    UpdateText();
    // Spin sets the wheel's spinning flag before it returns, so this call already disables the
    // buttons for the turn.
    UpdateButtons();
}

void SpinManager::UsePaidSpin() {
    if (_spinWheel) _spinWheel->Spin(1);
    UpdateButtons();
}

}  // namespace Hearthline
