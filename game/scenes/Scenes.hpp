#pragma once

namespace Hearthline {

// Registers every scene builder of the game with hearth::SceneManager: each
// scene file's own register function is called from here.
void RegisterScenes();

// Adds the overlays that live in the persistent scene across scene loads
// (the frames-per-second counter when the settings ask for it).
void AddOverlays(bool frameRate);

}  // namespace Hearthline
