#pragma once
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"
#include "engine/ui/Sprite.hpp"

namespace hearth {
class TweenAnimation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class RewardedAdController;
class LoadingScreen;

// The shop's heads-up display: the context buttons offered near the PC, the
// sign board and the cash counter, the shop-status line, the end-of-day
// button, the warning banner any part of the game uses to refuse an action,
// the free-coins offer and the pause menu. The last one created is published.
class GameUIManager : public hearth::Behaviour<GameUIManager>, public hearth::Published<GameUIManager> {
public:
    hearth::SceneObject* PcBtn = nullptr;
    hearth::SceneObject* StartNewDayBtn = nullptr;
    // The open/close-shop button; its picture shows the action it will take.
    hearth::ui::Image* ToogleOfficeBtn = nullptr;
    hearth::ui::SpriteRef OpenOffice;
    hearth::ui::SpriteRef CloseOffice;
    // Rich text: "Shop Status : " and the coloured state.
    hearth::ui::Text* OfficeStatus = nullptr;
    hearth::SceneObject* StartChatCusBtn = nullptr;
    // The banner's appear animation; it hides the banner again itself.
    hearth::TweenAnimation* buyWarning = nullptr;
    hearth::ui::Text* WarningTxt = nullptr;
    hearth::SceneObject* X2Btn = nullptr;
    RewardedAdController* RAC = nullptr;
    hearth::SceneObject* NewDayLoadPanel = nullptr;
    hearth::SceneObject* PausePanel = nullptr;
    Hearthline::LoadingScreen* LoadingScreen = nullptr;

    static constexpr int kFreeCoins = 1000;

    // The close-shop picture while the shop is open, the open-shop one while
    // it is closed; then shows the button.
    void ToggleSprite();
    // One banner: a new warning replaces the text and starts the animation over.
    void ShowWarning(const std::string& _stringMsg);

    // Button handlers.
    void UsePcFun();
    void ClosePcFun();
    void ShowDayEndPanel();
    void _ADRewardCoins();
    void FreeCoinsAdd();
    void PauseGame();
    void Resume();
    void HomeBtn();

    void Awake() override;
    void OnDestroy() override;

private:
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
