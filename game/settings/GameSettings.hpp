#pragma once

namespace Hearthline {

// Keys of the player's settings in settings.toml.
namespace SettingKeys {
inline constexpr const char* MusicVolume = "audio.music";      // 0 to 1, default 1
inline constexpr const char* EffectsVolume = "audio.effects";  // 0 to 1, default 1
inline constexpr const char* MasterVolume = "audio.master";    // 0 to 1, default 1 (file only)
inline constexpr const char* UiScale = "ui.scale";             // kMinUiScale to kMaxUiScale, default 1
inline constexpr const char* Fullscreen = "window.fullscreen";
inline constexpr const char* Vsync = "window.vsync";
inline constexpr const char* FpsCounter = "hud.fpsCounter";
inline constexpr const char* RequireConnection = "net.requireConnection";
}  // namespace SettingKeys

// The settings the player changes in the settings panel. Read takes them from
// the settings (a bad value is logged there and reads as its default); Apply
// puts them to work in the mixer, the window, the canvases and the frame
// counter. The panel stores each value the player changes on its own, so a
// command-line override of another key (--offline) is never written.
struct GameSettings {
    static constexpr float kMinUiScale = 0.8f, kMaxUiScale = 1.25f;

    float musicVolume = 1;
    float effectsVolume = 1;
    float uiScale = 1;
    bool fullscreen = false;
    bool vsync = true;
    bool fpsCounter = false;
    bool requireConnection = true;

    static GameSettings Read();
    void Apply() const;
};

}  // namespace Hearthline
