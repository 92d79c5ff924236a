/*
 * Drives the main menu from the TutorialPlayed preference, where a non-zero value means there is a
 * game to continue. Start uses it to choose which button to highlight, and StartNewGame uses it to
 * decide between erasing at once and opening AlertPanel, which leaves the erasing to a separate
 * call of newGameFun. Continue and newGameFun both end in LoadShop. The free spin travels through
 * preferences too, as a flag saved by GrantFreeSpin.
 */
#include "game/frontend/MainMenuManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/OpenURL.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/frontend/LoadingScreen.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {
namespace {

using hearth::PlayerPrefs;

constexpr glm::vec4 kWhite{1.0f};

void Face(hearth::ui::Button* button, glm::vec4 color) {
    if (!button) return;
    if (auto* image = button->sceneObject()->GetComponent<hearth::ui::Image>()) image->color = color;
}

}  // namespace

void MainMenuManager::Start() {
    RAC = RewardedAdController::_instance;
    // A gate that stopped the clock in the scene before must not leave the menu frozen.
    if (hearth::Time::timeScale == 0) {
        hearth::Log::Warning("MainMenu: the game clock was stopped when the menu opened; it runs again");
        hearth::Time::timeScale = 1;
    }
    Suggest(PlayerPrefs::GetInt(PrefKeys::TutorialPlayed, 0) != 0);
}

// Highlights one of the two choices and gives the other the plain look. With continuing true,
// Continue gets HiglightColor, a white label and the arrow, and New Game gets a white face with
// TxtColor; false swaps the colours, hides the arrow and disables Continue.
void MainMenuManager::Suggest(bool continuing) {
    if (ContinueBtn) ContinueBtn->interactable = continuing;
    if (!continuing && StartNewGameBtn) StartNewGameBtn->interactable = true;
    if (ContiBtnArrow) ContiBtnArrow->SetActive(continuing);
    if (NewGBtnTxt) NewGBtnTxt->color = continuing ? TxtColor : kWhite;
    if (ContiBtnTxt) ContiBtnTxt->color = continuing ? kWhite : TxtColor;
    Face(ContinueBtn, continuing ? HiglightColor : kWhite);
    Face(StartNewGameBtn, continuing ? kWhite : HiglightColor);
}

void MainMenuManager::LoadShop() {
    if (!loadingScreen) return;
    loadingScreen->sceneObject()->SetActive(true);
    loadingScreen->LoadScene(kShopScene);
}

void MainMenuManager::Continue() {
    LoadShop();
}

void MainMenuManager::StartNewGame() {
    // Without an AlertPanel this still returns, so a game in progress is not erased unasked.
    if (PlayerPrefs::GetInt(PrefKeys::TutorialPlayed, 0) != 0) {
        if (AlertPanel) AlertPanel->SetActive(true);
        return;
    }
    newGameFun();
}

void MainMenuManager::newGameFun() {
    if (InternetChecker::instance) InternetChecker::instance->CheckInternetNow(false);
    PlayerPrefs::SetInt(PrefKeys::TutorialPlayed, 0);
    // Clears the whole preference store, not just the shop's progress, so other values kept there
    // go too. It is saved before the shop scene is loaded, which then finds no old game.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    hearth::Log::Info("MainMenu: new game, the saved game is erased");
    if (AlertPanel) AlertPanel->SetActive(false);
    LoadShop();
}

void MainMenuManager::DailyRewardPanelOpen() {
    btnClickSound();
    if (DailyRewardPanel) DailyRewardPanel->SetActive(true);
}

void MainMenuManager::btnClickSound() {
    if (BtnClickSound) BtnClickSound->Play();
}

void MainMenuManager::MoreGamesLink() {
    hearth::OpenURL(hearth::StoreDeveloperURL(hearth::StoreDeveloperId()));
}

void MainMenuManager::RateUS() {
    hearth::OpenURL(hearth::StoreAppURL(hearth::StorePackageId()));
}

void MainMenuManager::_ADRewardSpin() {
    if (!RAC) {
        hearth::Log::Warning("MainMenu: no rewarded-ad controller; the free spin for an ad is not available");
        return;
    }
    // Listeners from earlier taps are dropped first; otherwise one reward would run the grant once
    // per tap.
    RAC->OnReward.RemoveAllListeners();
    // The spin is the player's even if the menu has gone when the reward comes.
    RAC->OnReward.AddListener([] { GrantFreeSpin(); });
    RAC->ShowAd();
}

void MainMenuManager::FreeSpin() {
    GrantFreeSpin();
}

void MainMenuManager::GrantFreeSpin() {
    // A flag, not a counter: earning a second spin before the first is used still leaves one.
    PlayerPrefs::SetInt(PrefKeys::HasFreeSpin, 1);
    PlayerPrefs::Save();
    hearth::Log::Info("MainMenu: a free spin was earned");
}

}  // namespace Hearthline
