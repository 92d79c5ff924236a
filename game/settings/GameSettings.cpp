/*
 * Reads the player's settings into a plain struct and applies them to the mixer, canvases, window
 * and frame counter. Reading changes nothing in the running game; Apply does that.
 */
#include "game/settings/GameSettings.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/overlay/FrameRateOverlay.hpp"

namespace Hearthline {
namespace {

using hearth::Settings;

void ShowFrameCounter(bool on) {
    hearth::Scene& persistent = hearth::SceneManager::PersistentScene();
    // `true` includes inactive objects. Without it a hidden counter would be missed and a second
    // one built.
    FrameRateOverlay* overlay = persistent.FindObjectOfType<FrameRateOverlay>(true);
    // A counter that was never wanted is never built.
    if (!overlay && !on) return;
    if (!overlay) overlay = FrameRateOverlay::Build(persistent);
    overlay->sceneObject()->SetActive(on);
}

}  // namespace

GameSettings GameSettings::Read() {
    using namespace SettingKeys;
    GameSettings s;
    // The struct's own initial values serve as the defaults, so they are kept in one place.
    s.musicVolume = Settings::GetFloatInRange(MusicVolume, s.musicVolume, 0, 1);
    s.effectsVolume = Settings::GetFloatInRange(EffectsVolume, s.effectsVolume, 0, 1);
    s.uiScale = Settings::GetFloatInRange(UiScale, s.uiScale, kMinUiScale, kMaxUiScale);
    s.fullscreen = Settings::GetBool(Fullscreen, s.fullscreen);
    s.vsync = Settings::GetBool(Vsync, s.vsync);
    s.fpsCounter = Settings::GetBool(FpsCounter, s.fpsCounter);
    s.requireConnection = Settings::GetBool(RequireConnection, s.requireConnection);
    return s;
}

void GameSettings::Apply() const {
    // The master volume is no member of the struct, so it is read here on each call.
    hearth::AudioSystem::SetVolumes(Settings::GetFloatInRange(SettingKeys::MasterVolume, 1, 0, 1),
                                    musicVolume, effectsVolume);
    hearth::ui::Canvas::uiScale = uiScale;
    // Without an open window the other settings still apply.
    if (hearth::Window::IsOpen()) {
        hearth::Window::SetFullscreen(fullscreen);
        hearth::Window::SetVsync(vsync);
    }
    ShowFrameCounter(fpsCounter);
}

}  // namespace Hearthline
