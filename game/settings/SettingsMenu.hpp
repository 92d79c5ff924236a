#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "game/settings/GameSettings.hpp"

namespace hearth {
class AudioSource;
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

// The settings panel's behaviour, on the panel's object. It shows the
// settings as they are each time it opens; every change applies at once and
// is written to the settings file a moment after the last one (a drag writes
// once), and when the panel closes. A file that cannot be written is named
// on the panel's status line; the change still lasts the run.
class SettingsMenu : public hearth::Behaviour<SettingsMenu> {
public:
    hearth::ui::Slider* MusicVolume = nullptr;    // 0 to 100
    hearth::ui::Slider* EffectsVolume = nullptr;  // 0 to 100
    hearth::ui::Slider* UiScale = nullptr;        // percent, kMinUiScale to kMaxUiScale
    hearth::ui::Button* Fullscreen = nullptr;
    hearth::ui::Button* Vsync = nullptr;
    hearth::ui::Button* FpsCounter = nullptr;
    hearth::ui::Button* RequireConnection = nullptr;
    hearth::ui::Text* StatusText = nullptr;
    // The samples the volume sliders play as they move.
    hearth::AudioSource* musicSample = nullptr;
    hearth::AudioSource* effectsSample = nullptr;
    static constexpr float kSaveDelay = 0.4f;

    void Open();
    void Close();
    const GameSettings& current() const { return settings_; }

    void OnMusicVolume(float percent);
    void OnEffectsVolume(float percent);
    void OnUiScale(float percent);
    void ToggleFullscreen();
    void ToggleVsync();
    void ToggleFpsCounter();
    void ToggleRequireConnection();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    void Show();
    void Changed();
    void SaveNow();

    GameSettings settings_;
    float saveIn_ = 0;
    bool unsaved_ = false;
};

// A switch's face for on or off: the caption says it and the face turns green.
void ShowSwitch(hearth::ui::Button* toggle, bool on);

}  // namespace Hearthline
