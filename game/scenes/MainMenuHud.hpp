#pragma once
#include <vector>

#include "game/scenes/SettingsHud.hpp"

namespace hearth {
class Scene;
class SceneObject;
class TweenAnimation;
namespace ui {
class Button;
class Image;
class Outline;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class CurrencyUi;
class DailyReward;
class MainMenuManager;
class SpinManager;
class DailyRewardManager;
class QM_CustomAdManager;
class RewardBox;
class SpinWheel;
class SpinWheelArrow;
struct FrontendContent;

// The main menu's screens, laid out in code on the 1920x1080 reference
// canvas. Interactive objects are named after the fields that hold them
// (docs/automation.md lists them).
struct MainMenuHud {
    hearth::SceneObject* MenuCanvas = nullptr;
    hearth::SceneObject* PanelCanvas = nullptr;

    hearth::ui::Button* ContinueBtn = nullptr;
    hearth::ui::Button* StartNewGameBtn = nullptr;
    hearth::ui::Text* ContiBtnTxt = nullptr;
    hearth::ui::Text* NewGBtnTxt = nullptr;
    hearth::SceneObject* ContiBtnArrow = nullptr;
    hearth::ui::Button* DailyRewardBtn = nullptr;
    hearth::ui::Button* SpinWheelBtn = nullptr;
    hearth::ui::Button* MoreGamesBtn = nullptr;
    hearth::ui::Button* RateBtn = nullptr;
    CurrencyUi* currencyUi = nullptr;
    hearth::ui::Button* SettingsBtn = nullptr;
    SettingsHud settings;

    // House ads.
    hearth::ui::Button* HouseAdBtn = nullptr;
    QM_CustomAdManager* houseAds = nullptr;

    // Alert before a new game.
    hearth::SceneObject* AlertPanel = nullptr;
    hearth::ui::Button* AlertConfirmBtn = nullptr;
    hearth::ui::Button* AlertCancelBtn = nullptr;

    // Calendar.
    hearth::SceneObject* DailyRewardPanel = nullptr;
    DailyRewardManager* dailyRewards = nullptr;
    hearth::ui::Button* ClaimBtn = nullptr;
    hearth::ui::Button* CloseDailyRewardBtn = nullptr;

    // Reward box.
    RewardBox* rewardBox = nullptr;
    hearth::ui::Button* RewardBoxOkBtn = nullptr;

    // Wheel.
    hearth::SceneObject* SpinPanel = nullptr;
    SpinWheel* wheel = nullptr;
    SpinWheelArrow* arrow = nullptr;
    hearth::ui::Button* FreeSpinBtn = nullptr;
    hearth::ui::Button* SpinBtn = nullptr;
    hearth::ui::Button* AdSpinBtn = nullptr;
    hearth::ui::Button* CloseSpinBtn = nullptr;
    hearth::ui::Button* CollectBtn = nullptr;
    hearth::ui::Text* timeText = nullptr;
    hearth::ui::Text* MainTimeTxt = nullptr;
    hearth::TweenAnimation* TimeAnimator = nullptr;
};

// Creates the menu's canvases: the menu itself, then the calendar, the
// wheel, the alert and the reward box above it. Components that belong to
// a screen (calendar, box, wheel, house ads) are added with it and filled
// from the content; the scene wires the managers.
MainMenuHud BuildMainMenuHud(hearth::Scene& scene, const FrontendContent& content);

// Hands the menu's managers their widgets and binds every button of the
// menu and its panels to its handler, each with the click sound.
void WireMainMenuHud(const MainMenuHud& hud, MainMenuManager& menu, SpinManager& spins);

}  // namespace Hearthline
