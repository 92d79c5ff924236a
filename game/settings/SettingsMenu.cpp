/*
 * Slider and switch handlers edit one working copy of the settings, store the touched key through
 * Settings and then meet in Changed(), which applies the copy, redraws the controls and restarts a
 * countdown. Update() runs the countdown and SaveNow() writes the file when it ends; Close() and
 * OnDisable() call SaveNow() too, so a pending change is not lost when the panel goes away first.
 * OnEnable() replaces the copy with a fresh read before drawing it.
 */
#include "game/settings/SettingsMenu.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Settings;

// Turns a stored fraction into a whole percent for the sliders: 0.456 gives 45.6, which is shown
// as 46.
float Percent(float v) {
    return std::round(v * 100.0f);
}

// A drag can report many values in a row, so a sample that is still sounding is left to finish
// instead of restarting at each one.
void PlaySample(hearth::AudioSource* source) {
    if (source && source->clip && !source->isPlaying()) source->Play();
}

}  // namespace

void ShowSwitch(hearth::ui::Button* toggle, bool on) {
    if (!toggle) return;
    if (auto* face = toggle->sceneObject()->GetComponent<hearth::ui::Image>())
        face->color = on ? Hud::Green : hearth::Rgb(0xb7aca3);
    if (hearth::Transform* caption = toggle->transform()->Find("Caption"))
        if (auto* text = caption->sceneObject()->GetComponent<hearth::ui::Text>())
            text->text = on ? "ON" : "OFF";
}

void SettingsMenu::Open() {
    sceneObject()->SetActive(true);
}

void SettingsMenu::Close() {
    SaveNow();
    sceneObject()->SetActive(false);
}

void SettingsMenu::OnEnable() {
    settings_ = GameSettings::Read();
    Show();
}

void SettingsMenu::OnDisable() {
    SaveNow();
}

void SettingsMenu::Show() {
    // Setting the sliders without notifying keeps a redraw from counting as a player's change,
    // which would run Changed() and Show() again and mark the settings unsaved.
    if (MusicVolume) MusicVolume->SetValueWithoutNotify(Percent(settings_.musicVolume));
    if (EffectsVolume) EffectsVolume->SetValueWithoutNotify(Percent(settings_.effectsVolume));
    if (UiScale) UiScale->SetValueWithoutNotify(Percent(settings_.uiScale));
    ShowSwitch(Fullscreen, settings_.fullscreen);
    ShowSwitch(Vsync, settings_.vsync);
    ShowSwitch(FpsCounter, settings_.fpsCounter);
    ShowSwitch(RequireConnection, settings_.requireConnection);
}

void SettingsMenu::OnMusicVolume(float percent) {
    // The slider works in percent and the setting in fractions: 35 is kept as 0.35.
    settings_.musicVolume = percent / 100.0f;
    Settings::StoreFloat(SettingKeys::MusicVolume, settings_.musicVolume);
    PlaySample(musicSample);
    Changed();
}

void SettingsMenu::OnEffectsVolume(float percent) {
    settings_.effectsVolume = percent / 100.0f;
    Settings::StoreFloat(SettingKeys::EffectsVolume, settings_.effectsVolume);
    PlaySample(effectsSample);
    Changed();
}

void SettingsMenu::OnUiScale(float percent) {
    settings_.uiScale = percent / 100.0f;
    Settings::StoreFloat(SettingKeys::UiScale, settings_.uiScale);
    Changed();
}

void SettingsMenu::ToggleFullscreen() {
    settings_.fullscreen = !settings_.fullscreen;
    Settings::StoreBool(SettingKeys::Fullscreen, settings_.fullscreen);
    Changed();
}

void SettingsMenu::ToggleVsync() {
    settings_.vsync = !settings_.vsync;
    Settings::StoreBool(SettingKeys::Vsync, settings_.vsync);
    Changed();
}

void SettingsMenu::ToggleFpsCounter() {
    settings_.fpsCounter = !settings_.fpsCounter;
    Settings::StoreBool(SettingKeys::FpsCounter, settings_.fpsCounter);
    Changed();
}

void SettingsMenu::ToggleRequireConnection() {
    settings_.requireConnection = !settings_.requireConnection;
    Settings::StoreBool(SettingKeys::RequireConnection, settings_.requireConnection);
    Changed();
}

void SettingsMenu::Changed() {
    settings_.Apply();
    Show();
    // Each change starts the wait over, so changes less than 0.4 seconds apart share one write
    // after the last of them.
    saveIn_ = kSaveDelay;
    unsaved_ = true;
}

void SettingsMenu::Update() {
    if (!unsaved_) return;
    saveIn_ -= hearth::Time::unscaledDeltaTime;
    if (saveIn_ <= 0) SaveNow();
}

void SettingsMenu::SaveNow() {
    if (!unsaved_) return;
    // Cleared before the write and not set again on failure, so a failed save is reported once
    // rather than retried every frame; the next change brings the next attempt. It also makes a
    // second call, as from OnDisable() after Close(), return at once.
    unsaved_ = false;
    std::string why;
    const bool saved = Settings::Save(&why);
    if (StatusText) StatusText->text = saved ? "" : "Settings not saved: the file " + why + ".";
}

void SettingsMenu::RemapReferences(const hearth::CloneMap& map) {
    // A pointer field added to this class needs its own line here, as each control and sample has.
    MusicVolume = map.Fix(MusicVolume);
    EffectsVolume = map.Fix(EffectsVolume);
    UiScale = map.Fix(UiScale);
    Fullscreen = map.Fix(Fullscreen);
    Vsync = map.Fix(Vsync);
    FpsCounter = map.Fix(FpsCounter);
    RequireConnection = map.Fix(RequireConnection);
    StatusText = map.Fix(StatusText);
    musicSample = map.Fix(musicSample);
    effectsSample = map.Fix(effectsSample);
}

}  // namespace Hearthline
