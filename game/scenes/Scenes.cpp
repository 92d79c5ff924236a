/*
 * Runs the game's scene register functions from one place and, when asked to, builds the frame
 * rate counter in SceneManager's persistent scene, so that the counter outlives the loaded scene.
 */
#include "game/scenes/Scenes.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/overlay/FrameRateOverlay.hpp"
#include "game/scenes/MainMenuScene.hpp"
#include "game/scenes/SandboxScene.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/scenes/ShopWorld.hpp"
#include "game/scenes/SplashScene.hpp"

namespace Hearthline {

void RegisterScenes() {
    RegisterSplashScene();
    RegisterMainMenuScene();
    RegisterSandboxScene();
    RegisterShopPreviewScene();
    RegisterShopScene();
}

void AddOverlays(bool frameRate) {
    if (frameRate) FrameRateOverlay::Build(hearth::SceneManager::PersistentScene());
}

}  // namespace Hearthline
