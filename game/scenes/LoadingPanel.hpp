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

}  // namespace Hearthline
