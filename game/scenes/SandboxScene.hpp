#pragma once

namespace hearth {
class SceneBuild;
}

namespace Hearthline {

// A small lit room to try the engine in: floor, walls and props, the player
// walking it, a visitor walking between points, a path line, an outlined
// counter, a billboard sign and a few UI widgets. Scene index 99, "Sandbox".
void BuildSandboxScene(hearth::SceneBuild& build);
void RegisterSandboxScene();

inline constexpr int kSandboxSceneIndex = 99;

}  // namespace Hearthline
