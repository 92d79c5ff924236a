#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth {
class AudioSource;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class LoadingScreen;
class RewardedAdController;

// The main menu: continue the saved game or start a new one (asking first
// when that would erase a game in progress), the daily-reward calendar, a
// free spin for a rewarded ad, and the store pages (more games, rate us).
class MainMenuManager : public hearth::Behaviour<MainMenuManager> {
public:
    hearth::SceneObject* DailyRewardPanel = nullptr;
    hearth::AudioSource* BtnClickSound = nullptr;
    // The wheel's tick, played by its pointer.
    hearth::AudioSource* SpinWheelSound = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    hearth::ui::Button* ContinueBtn = nullptr;
    hearth::ui::Button* StartNewGameBtn = nullptr;
    hearth::ui::Text* ContiBtnTxt = nullptr;
    hearth::ui::Text* NewGBtnTxt = nullptr;
    // Face of the suggested choice.
    glm::vec4 HiglightColor{0.36f, 0.77f, 0.42f, 1.0f};
    // Label of the choice that is not suggested.
    glm::vec4 TxtColor{0.23f, 0.18f, 0.16f, 1.0f};
    hearth::SceneObject* ContiBtnArrow = nullptr;
    // Asks before a new game erases a saved one.
    hearth::SceneObject* AlertPanel = nullptr;
    RewardedAdController* RAC = nullptr;

    static constexpr int kShopScene = 2;

    void Continue();
    void StartNewGame();
    // Erases the store and loads the shop, which then starts a fresh game.
    void newGameFun();
    void DailyRewardPanelOpen();
    void btnClickSound();
    void MoreGamesLink();
    void RateUS();
    void _ADRewardSpin();
    // The rewarded ad's action: a free spin, saved at once.
    void FreeSpin();
    static void GrantFreeSpin();

    void Start() override;

private:
    void LoadShop();
    void Suggest(bool continuing);
};

}  // namespace Hearthline
