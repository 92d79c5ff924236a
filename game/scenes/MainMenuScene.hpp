#pragma once

namespace hearth {
class SceneBuild;
}

namespace Hearthline {

inline constexpr int kMainMenuSceneIndex = 1;

// The main menu: its screens (MainMenuHud), the coin store unless one lives
// already, the menu's sounds, and the managers wired to every button.
void BuildMainMenuScene(hearth::SceneBuild& build);
// Scene 1 "MainMenu".
void RegisterMainMenuScene();

}  // namespace Hearthline
