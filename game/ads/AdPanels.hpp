#pragma once
#include <string>

namespace hearth {
class Scene;
class SceneObject;
class Transform;
}  // namespace hearth

namespace Hearthline {

class AdsManager;

// The feedback panels of a rewarded break, on a canvas of their own in the
// facade's scene (above the game's screens, below the break). Each is a
// card on a dimmed screen that its OK button closes.
struct AdPanels {
    hearth::SceneObject* AdSkippedPanel = nullptr;       // button "AdSkippedOkBtn"
    hearth::SceneObject* AdNotAvailablePanel = nullptr;  // button "AdNotAvailableOkBtn"
};
AdPanels BuildAdPanels(hearth::Scene& scene);

// A development run's small "ADS" button ("AdInspectorBtn") in the bottom
// left corner that opens the ad inspector.
void BuildAdInspectorButton(hearth::Scene& scene, AdsManager& facade);

// The connectivity gate's blocking panel under parent (hidden), with its
// retry control "RetryBtn" left for the gate's builder to bind.
struct NoInternetPanel {
    hearth::SceneObject* panel = nullptr;
    hearth::SceneObject* retry = nullptr;
};
NoInternetPanel BuildNoInternetPanel(hearth::Scene& scene, hearth::Transform* parent);

// The panel's words, which also tell a player with no network at all how to
// play without the check.
inline const std::string kNoInternetText =
    "Check your connection, then tap Retry.\n"
    "No network at all? Start the game with --offline, or set net.requireConnection = false in "
    "settings.toml.";

}  // namespace Hearthline
