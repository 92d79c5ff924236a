#include "game/scenes/Scenes.hpp"

#if __has_include("game/scenes/SandboxScene.hpp")
#include "game/scenes/SandboxScene.hpp"
#define HEARTHLINE_HAS_SANDBOX 1
#endif

namespace Hearthline {

void RegisterScenes() {
#ifdef HEARTHLINE_HAS_SANDBOX
    RegisterSandboxScene();
#endif
}

void AddOverlays(bool frameRate) { (void)frameRate; }

}  // namespace Hearthline
