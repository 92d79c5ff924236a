#pragma once

namespace hearth {
class Scene;
class SceneObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace hearth

namespace Hearthline {

class SettingsMenu;

// The settings panel, laid out on the 1920x1080 reference canvas: a shade
// over the screen holding a card with the volume and UI-size sliders and the
// switches. Hidden until opened.
struct SettingsHud {
    hearth::SceneObject* SettingsPanel = nullptr;
    hearth::ui::Button* CloseSettingsBtn = nullptr;
    SettingsMenu* menu = nullptr;
};

// Builds the panel under `parent` (a canvas drawn above the screen's own).
SettingsHud BuildSettingsHud(hearth::Scene& scene, hearth::Transform* parent);

// Binds the panel's sliders and switches to the menu, each switch and the
// close button with the click sound; `opener` (SettingsBtn) opens it.
void WireSettingsHud(const SettingsHud& hud, hearth::ui::Button* opener);

}  // namespace Hearthline
