/*
 * Carries out the shop screen's button actions: it passes PC-view taps on to GameManager, stops
 * and restarts the game clock for the pause menu, opens the day report and pays coins for a
 * watched ad. Awake publishes the object, picks up the ad controller and registers a snapshot of
 * what is on screen. Widgets and managers may be absent, and the handlers check for that before
 * using them. Opening the PC view, pausing, resuming and going home also ask for a connection
 * check.
 */
#include "game/shop/GameUIManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/frontend/LoadingScreen.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {
namespace {

void CheckConnection() {
    if (InternetChecker::instance) InternetChecker::instance->CheckInternetNow(false);
}

void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// An active object under a hidden parent counts as not shown, and so does a null one.
bool Shown(const hearth::SceneObject* obj) {
    return obj && obj->activeInHierarchy();
}

}  // namespace

void GameUIManager::Awake() {
    Publish();
    RAC = RewardedAdController::_instance;
    // Missing widgets report false or an empty string, so the same keys are present in every
    // snapshot.
    state_.Set([this](nlohmann::ordered_json& state) {
        state["GameUIManager.PcBtn"] = Shown(PcBtn);
        state["GameUIManager.ToogleOfficeBtn"] = ToogleOfficeBtn && Shown(ToogleOfficeBtn->sceneObject());
        state["GameUIManager.ToogleOfficeBtn.sprite"] =
            ToogleOfficeBtn && ToogleOfficeBtn->sprite ? ToogleOfficeBtn->sprite->name : "";
        state["GameUIManager.StartChatCusBtn"] = Shown(StartChatCusBtn);
        state["GameUIManager.StartNewDayBtn"] = Shown(StartNewDayBtn);
        state["GameUIManager.OfficeStatus"] = OfficeStatus ? OfficeStatus->text : "";
        state["GameUIManager.buyWarning"] = buyWarning && Shown(buyWarning->sceneObject());
        state["GameUIManager.WarningTxt"] = WarningTxt ? WarningTxt->text : "";
        state["GameUIManager.PausePanel"] = Shown(PausePanel);
        state["Time.timeScale"] = hearth::Time::timeScale;
    });
}

void GameUIManager::OnDestroy() {
    Unpublish();
}

void GameUIManager::ToggleSprite() {
    if (!ToogleOfficeBtn) return;
    bool open = GameManager::Instance && GameManager::Instance->isShopOpen;
    // The sprite shows what a tap will do, not the present state: an open shop gets CloseOffice.
    // Without a GameManager the shop counts as closed.
    ToogleOfficeBtn->sprite = open ? CloseOffice : OpenOffice;
    ToogleOfficeBtn->sceneObject()->SetActive(true);
}

void GameUIManager::ShowWarning(const std::string& _stringMsg) {
    if (WarningTxt) WarningTxt->text = _stringMsg;
    if (!buyWarning) return;
    buyWarning->sceneObject()->SetActive(true);
    // Restarting makes a warning raised during the previous one play from the beginning.
    buyWarning->DORestart();
}

void GameUIManager::UsePcFun() {
    Show(PcBtn, false);
    CheckConnection();
    if (GameManager::Instance) GameManager::Instance->UsePcAction();
}

void GameUIManager::ClosePcFun() {
    if (GameManager::Instance) GameManager::Instance->ClosePcAction();
}

void GameUIManager::ShowDayEndPanel() {
    Show(StartNewDayBtn, false);
    // The report is filled in before its panel appears.
    if (DayReportManager::Instance) DayReportManager::Instance->SetDayReport();
    Show(NewDayLoadPanel, true);
    SoundsManager::Play(&SoundsManager::PlayBtnClick);
}

void GameUIManager::_ADRewardCoins() {
    if (!RAC) {
        hearth::Log::Warning("GameUIManager: no rewarded-ad controller; the free coins are not available");
        return;
    }
    // Listeners stay on the controller between ads. Without this, two taps would leave two
    // listeners and one reward would pay twice.
    RAC->OnReward.RemoveAllListeners();
    // The reward comes later, when this object may be gone, so the callback holds a handle and
    // checks it instead of keeping a raw this.
    RAC->OnReward.AddListener([h = hearth::Handle<GameUIManager>(this)] {
        if (GameUIManager* u = h.Get()) u->FreeCoinsAdd();
    });
    RAC->ShowAd();
}

void GameUIManager::FreeCoinsAdd() {
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(kFreeCoins);
}

// The clock is set before the check, so the gate knows whether it stops a
// running clock (and may start it again) or one the pause menu stopped.
void GameUIManager::PauseGame() {
    Show(PausePanel, true);
    hearth::Time::timeScale = 0;
    CheckConnection();
}

void GameUIManager::Resume() {
    Show(PausePanel, false);
    // Goes back to normal speed, not to an earlier value, and before the check for the same reason
    // as in PauseGame.
    hearth::Time::timeScale = 1;
    CheckConnection();
}

void GameUIManager::HomeBtn() {
    CheckConnection();
    // Without a loading screen nothing leaves the shop: it stays paused under its panel.
    if (!LoadingScreen) {
        hearth::Log::Warning("GameUIManager: no loading screen to go home with; the game stays paused");
        return;
    }
    // timeScale is global, so a zero left by the pause menu would carry over into the next scene.
    hearth::Time::timeScale = 1;
    LoadingScreen->sceneObject()->SetActive(true);
    LoadingScreen->LoadScene(1);
}

}  // namespace Hearthline
