#pragma once

namespace hearth {
class SceneBuild;
}

namespace Hearthline {

inline constexpr int kSplashSceneIndex = 0;

// The splash: the game's logo over a drawn backdrop and a bar that follows
// the main menu's load; the menu replaces it once loaded and allowed.
void BuildSplashScene(hearth::SceneBuild& build);
// Scene 0 "Splash".
void RegisterSplashScene();

}  // namespace Hearthline
