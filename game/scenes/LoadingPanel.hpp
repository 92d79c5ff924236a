#pragma once

namespace hearth {
class Scene;
class Transform;
}  // namespace hearth

namespace Hearthline {

class LoadingScreen;

// The full-screen loading panel the menu and the shop load each other
// behind: a random drawn picture, a bar that fills over the authored wait,
// its percentage and a line of advice. Built inactive on its own top-most
// canvas; LoadingScreen::LoadScene shows it.
LoadingScreen* BuildLoadingPanel(hearth::Scene& scene);

// A canvas drawn over the loading panel, for what must still be seen and
// pressed while a load runs (the no-internet panel a new game can raise).
hearth::Transform* AboveLoadingCanvas(hearth::Scene& scene, const char* name);

}  // namespace Hearthline
