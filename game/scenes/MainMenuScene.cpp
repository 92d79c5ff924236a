/*
 * Builds the main menu scene in three queued steps: load the content, lay out the screens from it,
 * then create the managers and bind them to the widgets. The steps pass their results on through
 * one shared MenuParts, so their order is fixed. Registration ties the builder to its scene index
 * and adds the focus commands.
 */
#include "game/scenes/MainMenuScene.hpp"

#include <memory>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/frontend/FrontendContent.hpp"
#include "game/frontend/MainMenuManager.hpp"
#include "game/frontend/SpinManager.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/MainMenuHud.hpp"
#include "game/settings/FocusAutomation.hpp"
#include "game/settings/PadKeys.hpp"
#include "game/shop/DesktopKeys.hpp"
#include "game/shop/GameSounds.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;

// Held by a shared_ptr that each step's lambda copies, so it outlives BuildMainMenuScene and lasts
// as long as a step still needs it.
struct MenuParts {
    FrontendContent content;
    MainMenuHud hud;
    MainMenuManager* menu = nullptr;
    SpinManager* spins = nullptr;
};

hearth::AudioSource* Speaker(Scene& s, hearth::SceneObject* parent, const char* name, GameSounds::Id clip) {
    auto* source = s.CreateObject(name, parent->transform())->AddComponent<hearth::AudioSource>();
    source->clip = &GameSounds::Get(clip);
    return source;
}

// Needs p.content loaded, and must run before WireMainMenuHud, which takes both managers by
// dereferencing the pointers set here.
void BuildManagers(Scene& s, MenuParts& p) {
    // The store is created only when no instance exists, so coming back to the menu does not add a
    // second one.
    if (!CurrencyManager::instance) s.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();
    hearth::SceneObject* obj = s.CreateObject("MainMenuManager");
    p.menu = obj->AddComponent<MainMenuManager>();
    p.menu->BtnClickSound = Speaker(s, obj, "BtnClickSound", GameSounds::Id::ButtonClick);
    p.menu->SpinWheelSound = Speaker(s, obj, "SpinWheelSound", GameSounds::Id::WheelTick);
    // The day's tune, softer than in the shop; it starts once its worker has made it.
    hearth::AudioSource* music = Speaker(s, obj, "MenuMusic", GameSounds::Id::DayMusic);
    music->isMusic = true;
    music->loop = true;
    music->volume = 0.45f;
    music->playOnAwake = true;
    p.menu->loadingScreen = BuildLoadingPanel(s);
    // The menu's own gate: a new game checks the connection here too, and
    // its panel must show over the loading panel the new game raises.
    InternetChecker::Build(s, AboveLoadingCanvas(s, "GateCanvas"));
    p.spins = s.CreateObject("SpinManager")->AddComponent<SpinManager>();
    PadKeys::Build(s);
    s.CreateObject("DesktopKeys")->AddComponent<DesktopKeys>();
    // Hours become milliseconds: 2 hours give 2 * 3600 * 1000 = 7,200,000.
    p.spins->TimeToOpen = p.content.hoursBetweenFreeSpins * 3600.0f * 1000.0f;
}

}  // namespace

void BuildMainMenuScene(hearth::SceneBuild& build) {
    auto parts = std::make_shared<MenuParts>();
    build.Step([parts](Scene&) { parts->content = LoadFrontendContent(); });
    build.Step([parts](Scene& s) { parts->hud = BuildMainMenuHud(s, parts->content); });
    build.Step([parts](Scene& s) {
        BuildManagers(s, *parts);
        WireMainMenuHud(parts->hud, *parts->menu, *parts->spins);
    });
}

void RegisterMainMenuScene() {
    hearth::SceneManager::RegisterScene(kMainMenuSceneIndex, "MainMenu", BuildMainMenuScene);
    RegisterFocusCommands();
}

}  // namespace Hearthline
