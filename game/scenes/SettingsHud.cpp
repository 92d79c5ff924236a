/*
 * Builds the settings panel and binds it to its SettingsMenu in two separate steps.
 * BuildSettingsHud lays out shade, card and rows and stores the sliders, switches and samples in
 * the menu component on the panel. WireSettingsHud reads those same menu fields to attach the
 * listeners, so it has to run after the build. The sliders get their ranges before then, so
 * setting up the rows reports nothing to the menu.
 */
#include "game/scenes/SettingsHud.hpp"

#include <functional>
#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/settings/SettingsMenu.hpp"
#include "game/shop/GameSounds.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

// Compact enough to grow to the largest UI size on a 16:9 screen.
constexpr glm::vec2 kCard{1040.0f, 740.0f};
constexpr float kFirstRow = 160.0f, kRowStep = 82.0f;
// Room above the card for its ribbon and close button.
constexpr float kRibbonRoom = 120.0f;
// A slider runs from 470 to 950; a switch starts 300 further in, at 770, and is 180 wide, so both
// kinds of control end at 950.
constexpr float kLabelX = 80.0f, kControlX = 470.0f;

// Centre line of a row, measured down from the card's top edge, hence the minus. Row 0 lies at
// -160 and row 6, the last, at -(160 + 6 * 82) = -652, inside the card's 740.
float RowY(int row) {
    return -(kFirstRow + kRowStep * static_cast<float>(row));
}

// The 30 added to RowY is half the label's height. The slider track (14 of 28) and the switch (38
// of 76) do the same, which keeps label and control on one centre line; a changed height needs its
// offset changed too.
void RowLabel(Scene& scene, Transform* card, int row, const std::string& text) {
    TextAt(scene, "Label", card, kTopLeft, {kLabelX, RowY(row) + 30.0f}, {380.0f, 60.0f}, text, 40.0f, Ink);
}

ui::Slider* RowSlider(Scene& scene, Transform* card, int row, const char* name, const std::string& label,
                      float min, float max) {
    RowLabel(scene, card, row, label);
    auto* track = Widget(scene, name, card, kTopLeft, {kControlX, RowY(row) + 14.0f}, {480.0f, 28.0f});
    Paint(track->sceneObject(), hearth::Rgb(0xe6d9cb), ui::Sprite::RoundedRect(14.0f));
    auto* fill = Filler(scene, "Fill", track->transform());
    Paint(fill->sceneObject(), Orange, ui::Sprite::RoundedRect(14.0f), false);
    auto* knob = Widget(scene, "Handle", track->transform(), kLeft, {0.0f, 0.0f}, {62.0f, 62.0f});
    // Placed by its middle, so the knob is centred on the slider's value point instead of hanging
    // to one side of it.
    knob->pivot = {0.5f, 0.5f};
    Paint(knob->sceneObject(), White, CardSprite(31.0f, 5.0f, "knob"), false);
    auto* slider = track->sceneObject()->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = knob;
    slider->SetWholeNumbers(true);
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    return slider;
}

ui::Button* RowSwitch(Scene& scene, Transform* card, int row, const char* name, const std::string& label) {
    RowLabel(scene, card, row, label);
    return CaptionedButton(scene, name, card, kTopLeft, {kControlX + 300.0f, RowY(row) + 38.0f},
                           {180.0f, 76.0f}, Green, "ON", 38.0f);
}

hearth::AudioSource* Sample(Scene& scene, Transform* parent, const char* name, GameSounds::Id clip,
                            bool music) {
    auto* source = scene.CreateObject(name, parent)->AddComponent<hearth::AudioSource>();
    // Only the address is kept, so the clip that GameSounds returns has to outlive the source.
    source->clip = &GameSounds::Get(clip);
    source->isMusic = music;
    return source;
}

// OutBack runs a little past full size before it settles at 1. Real time lets the pop play while
// game time stands still.
void PopIn(SceneObject* card) {
    auto* pop = card->AddComponent<hearth::TweenAnimation>();
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.85f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.25f;
    pop->ease = hearth::Ease::OutBack;
    pop->realTime = true;
}

void BuildRows(Scene& scene, SettingsMenu& menu, Transform* t) {
    menu.MusicVolume = RowSlider(scene, t, 0, "MusicVolume", "MUSIC", 0, 100);
    menu.EffectsVolume = RowSlider(scene, t, 1, "EffectsVolume", "EFFECTS", 0, 100);
    // The slider steps in whole numbers, so the scale is handled in percent: a factor of 1.25 is
    // 125 here, and OnUiScale receives the percent value.
    menu.UiScale = RowSlider(scene, t, 2, "UiScale", "UI SIZE", GameSettings::kMinUiScale * 100.0f,
                             GameSettings::kMaxUiScale * 100.0f);
    menu.Fullscreen = RowSwitch(scene, t, 3, "Fullscreen", "FULLSCREEN");
    menu.Vsync = RowSwitch(scene, t, 4, "Vsync", "VSYNC");
    menu.FpsCounter = RowSwitch(scene, t, 5, "FpsCounter", "FRAME COUNTER");
    menu.RequireConnection = RowSwitch(scene, t, 6, "RequireConnection", "NEED CONNECTION");
    menu.StatusText = TextAt(scene, "SettingsStatus", t, kBottomCentre, {0.0f, 40.0f}, {940.0f, 44.0f}, "",
                             28.0f, Red, ui::HorizontalAlign::Center);
}

}  // namespace

SettingsHud BuildSettingsHud(Scene& scene, Transform* parent) {
    SettingsHud hud;
    auto* shade = Filler(scene, "SettingsPanel", parent);
    hud.SettingsPanel = shade->sceneObject();
    Paint(hud.SettingsPanel, {0.08f, 0.05f, 0.12f, 0.62f});
    // Whole, with its ribbon, at any UI size.
    Transform* fit = FitHolder(scene, "SettingsFit", shade->transform(), {0.0f, 0.0f},
                               kCard + glm::vec2(60.0f, kRibbonRoom));
    // The holder is 1100 by 860, the card 740 tall. Moving the card down by half of kRibbonRoom
    // puts its lower edge on the holder's and leaves the full 120 above it for the ribbon and
    // close button.
    auto* card = Widget(scene, "SettingsCard", fit, kCentre, {0.0f, -kRibbonRoom * 0.5f}, kCard);
    Paint(card->sceneObject(), Cream, PanelSprite(48.0f));
    PopIn(card->sceneObject());
    Transform* t = card->transform();

    auto* ribbon = Widget(scene, "Ribbon", t, kTopCentre, {0.0f, 50.0f}, {560.0f, 112.0f});
    Paint(ribbon->sceneObject(), Blue, CardSprite(40.0f, 10.0f), false);
    Label(scene, "Title", ribbon->transform(), "SETTINGS", 56.0f, White, true, true);
    hud.CloseSettingsBtn =
        CardButton(scene, "CloseSettingsBtn", t, kTopRight, {30.0f, 30.0f}, {104.0f, 100.0f}, Red, 32.0f);
    Picture(scene, "Icon", hud.CloseSettingsBtn->transform(), Icons::Close(), {0.0f, 4.0f}, {60.0f, 60.0f});
    KeyHint(scene, hud.CloseSettingsBtn->transform(), "Esc");

    hud.menu = hud.SettingsPanel->AddComponent<SettingsMenu>();
    BuildRows(scene, *hud.menu, t);
    // Beside the panel, not in it, so the opening click sounds while it is still hidden.
    hud.menu->musicSample = Sample(scene, parent, "MusicSample", GameSounds::Id::CheckPoint, true);
    hud.menu->effectsSample = Sample(scene, parent, "EffectsSample", GameSounds::Id::KeyClick, false);
    hud.SettingsPanel->SetActive(false);
    return hud;
}

void WireSettingsHud(const SettingsHud& hud, ui::Button* opener) {
    SettingsMenu* m = hud.menu;
    hearth::AudioSource* click = m->effectsSample;
    // Puts the click sound in front of an action. The sample is copied into each listener as a
    // pointer when wiring happens, so replacing menu->effectsSample later does not change what the
    // buttons play; with no sample the action still runs.
    auto bind = [click](ui::Button* button, std::function<void()> act) {
        button->onClick.AddPersistentListener([click, act = std::move(act)] {
            if (click) click->Play();
            act();
        });
    };
    if (opener) bind(opener, [m] { m->Open(); });
    bind(hud.CloseSettingsBtn, [m] { m->Close(); });
    bind(m->Fullscreen, [m] { m->ToggleFullscreen(); });
    bind(m->Vsync, [m] { m->ToggleVsync(); });
    bind(m->FpsCounter, [m] { m->ToggleFpsCounter(); });
    bind(m->RequireConnection, [m] { m->ToggleRequireConnection(); });
    m->MusicVolume->onValueChanged.AddPersistentListener([m](float v) { m->OnMusicVolume(v); });
    m->EffectsVolume->onValueChanged.AddPersistentListener([m](float v) { m->OnEffectsVolume(v); });
    m->UiScale->onValueChanged.AddPersistentListener([m](float v) { m->OnUiScale(v); });
}

}  // namespace Hearthline
