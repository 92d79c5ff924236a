#include "game/scenes/MainMenuScene.hpp"

#include <memory>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/frontend/DailyRewardManager.hpp"
#include "game/frontend/FrontendContent.hpp"
#include "game/frontend/LoadingScreen.hpp"
#include "game/frontend/MainMenuManager.hpp"
#include "game/frontend/QM_CustomAdManager.hpp"
#include "game/frontend/RewardBox.hpp"
#include "game/frontend/SpinManager.hpp"
#include "game/frontend/SpinWheel.hpp"
#include "game/frontend/SpinWheelArrow.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "game/scenes/MainMenuHud.hpp"
#include "game/shop/GameSounds.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;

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

void BuildManagers(Scene& s, MenuParts& p) {
    if (!CurrencyManager::instance) s.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();
    hearth::SceneObject* obj = s.CreateObject("MainMenuManager");
    MainMenuManager& m = *(p.menu = obj->AddComponent<MainMenuManager>());
    MainMenuHud& h = p.hud;
    m.BtnClickSound = Speaker(s, obj, "BtnClickSound", GameSounds::Id::ButtonClick);
    m.SpinWheelSound = Speaker(s, obj, "SpinWheelSound", GameSounds::Id::WheelTick);
    m.DailyRewardPanel = h.DailyRewardPanel;
    m.ContinueBtn = h.ContinueBtn;
    m.StartNewGameBtn = h.StartNewGameBtn;
    m.ContiBtnTxt = h.ContiBtnTxt;
    m.NewGBtnTxt = h.NewGBtnTxt;
    m.ContiBtnArrow = h.ContiBtnArrow;
    m.AlertPanel = h.AlertPanel;
    m.loadingScreen = BuildLoadingPanel(s);
    // The menu's own gate: a new game checks the connection here too.
    InternetChecker::Build(s, h.PanelCanvas->transform());
    h.dailyRewards->_Rewardbox = h.rewardBox;
    h.arrow->mainMenuManager = p.menu;

    SpinManager& spin = *(p.spins = s.CreateObject("SpinManager")->AddComponent<SpinManager>());
    spin.FreeSpinBtn = h.FreeSpinBtn->sceneObject();
    spin.AdSpinBtn = h.AdSpinBtn->sceneObject();
    spin.SpinBtn = h.SpinBtn->sceneObject();
    spin.CloseSpinBtn = h.CloseSpinBtn->sceneObject();
    spin.timeText = h.timeText;
    spin.MainTimeTxt = h.MainTimeTxt;
    spin.TimeAnimator = h.TimeAnimator;
    spin.TimeToOpen = p.content.hoursBetweenFreeSpins * 3600.0f * 1000.0f;
    spin._spinPanel = h.SpinPanel;
    spin._spinWheel = h.wheel;
}

// Every button of the menu, bound in one place.
void BindButtons(const MenuParts& p) {
    const MainMenuHud& h = p.hud;
    MainMenuManager* m = p.menu;
    SpinManager* spin = p.spins;
    auto click = [m] { m->btnClickSound(); };
    h.ContinueBtn->onClick.AddPersistentListener([m, click] {
        click();
        m->Continue();
    });
    h.StartNewGameBtn->onClick.AddPersistentListener([m, click] {
        click();
        m->StartNewGame();
    });
    h.AlertConfirmBtn->onClick.AddPersistentListener([m, click] {
        click();
        m->newGameFun();
    });
    hearth::SceneObject* alert = h.AlertPanel;
    h.AlertCancelBtn->onClick.AddPersistentListener([alert, click] {
        click();
        alert->SetActive(false);
    });
    h.DailyRewardBtn->onClick.AddPersistentListener([m] { m->DailyRewardPanelOpen(); });
    hearth::SceneObject* calendar = h.DailyRewardPanel;
    h.CloseDailyRewardBtn->onClick.AddPersistentListener([calendar, click] {
        click();
        calendar->SetActive(false);
    });
    DailyRewardManager* rewards = h.dailyRewards;
    h.ClaimBtn->onClick.AddPersistentListener([rewards, click] {
        click();
        rewards->Claim();
    });
    RewardBox* box = h.rewardBox;
    h.RewardBoxOkBtn->onClick.AddPersistentListener([box, click] {
        click();
        box->OK();
    });
    h.MoreGamesBtn->onClick.AddPersistentListener([m, click] {
        click();
        m->MoreGamesLink();
    });
    h.RateBtn->onClick.AddPersistentListener([m, click] {
        click();
        m->RateUS();
    });
    QM_CustomAdManager* ads = h.houseAds;
    h.HouseAdBtn->onClick.AddPersistentListener([ads, click] {
        click();
        ads->OpenAd();
    });

    h.SpinWheelBtn->onClick.AddPersistentListener([spin, click] {
        click();
        spin->OpenSpinPanel();
    });
    h.CloseSpinBtn->onClick.AddPersistentListener([spin, click] {
        click();
        spin->CloseSpinPanel();
    });
    h.FreeSpinBtn->onClick.AddPersistentListener([spin, click] {
        click();
        spin->UseFreeSpin();
    });
    h.SpinBtn->onClick.AddPersistentListener([spin, click] {
        click();
        spin->UsePaidSpin();
    });
    h.AdSpinBtn->onClick.AddPersistentListener([m, click] {
        click();
        m->_ADRewardSpin();
    });
    hearth::SceneObject* result = h.wheel->rewardPanel;
    h.CollectBtn->onClick.AddPersistentListener([result, click] {
        click();
        result->SetActive(false);
    });
}

}  // namespace

void BuildMainMenuScene(hearth::SceneBuild& build) {
    auto parts = std::make_shared<MenuParts>();
    build.Step([parts](Scene&) { parts->content = LoadFrontendContent(); });
    build.Step([parts](Scene& s) { parts->hud = BuildMainMenuHud(s, parts->content); });
    build.Step([parts](Scene& s) {
        BuildManagers(s, *parts);
        BindButtons(*parts);
    });
}

void RegisterMainMenuScene() {
    hearth::SceneManager::RegisterScene(kMainMenuSceneIndex, "MainMenu", BuildMainMenuScene);
}

}  // namespace Hearthline
