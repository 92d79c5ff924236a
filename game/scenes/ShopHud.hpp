#pragma once
#include "engine/ui/Sprite.hpp"
#include "game/scenes/SettingsHud.hpp"

namespace hearth {
class Scene;
class SceneObject;
class TweenAnimation;
namespace ui {
class Button;
class Image;
class Joystick;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class CurrencyUi;
class GameManager;
class GameUIManager;

// The shop's screens, laid out in code on the 1920x1080 reference canvas.
// Every interactive object is named after the field that holds it; the names
// are listed in docs/automation.md.
struct ShopHud {
    // The walking HUD: coins, shop status, offers, pause, context buttons, stick.
    hearth::SceneObject* PlayerUiCanvas = nullptr;
    // The office PC's screen (inactive until the PC is used).
    hearth::SceneObject* PcUiCanvas = nullptr;
    // The tutorial's layer, empty until the tutorial fills it.
    hearth::SceneObject* TutUi = nullptr;
    // Above the others: the warning banner and the pause menu.
    hearth::SceneObject* OverlayCanvas = nullptr;

    hearth::ui::Button* PcBtn = nullptr;
    hearth::ui::Button* ToogleOfficeBtn = nullptr;
    hearth::ui::Button* StartChatCusBtn = nullptr;
    hearth::ui::Button* StartNewDayBtn = nullptr;
    hearth::ui::Button* FreeCoinsBtn = nullptr;
    hearth::ui::Button* PauseBtn = nullptr;
    hearth::ui::Button* ResumeBtn = nullptr;
    hearth::ui::Button* HomeBtn = nullptr;
    // Under the pause card; opens the settings panel above it.
    hearth::ui::Button* SettingsBtn = nullptr;
    SettingsHud settings;
    hearth::ui::Button* ClosePcBtn = nullptr;

    // The open/close button's face and its two pictures.
    hearth::ui::Image* toggleFace = nullptr;
    hearth::ui::SpriteRef OpenOffice;
    hearth::ui::SpriteRef CloseOffice;

    hearth::ui::Text* OfficeStatus = nullptr;
    hearth::TweenAnimation* buyWarning = nullptr;
    hearth::ui::Text* WarningTxt = nullptr;
    hearth::SceneObject* PausePanel = nullptr;
    CurrencyUi* currencyUi = nullptr;
    hearth::ui::Text* coinsText = nullptr;
    hearth::ui::Joystick* joystick = nullptr;
};

// Creates every canvas of the shop's HUD in the scene; the frame-rate
// counter joins them in a development run.
ShopHud BuildShopHud(hearth::Scene& scene);

// Hands the HUD manager its widgets and binds each button to its handler
// (the counter's chat button is left for the checkout to bind).
void WireShopHud(const ShopHud& hud, GameUIManager& ui, GameManager& game);

}  // namespace Hearthline
