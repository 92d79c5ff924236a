/*
 * Update() compares the last used device with the one already shown and changes the hint only when
 * they differ. Refresh() forgets what is shown first, so its call to Update() does the work even
 * for the same device.
 */
#include "game/shop/DeviceHint.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {

void DeviceHint::OnEnable() {
    // A hint shown again may face a different device than when it was hidden.
    Refresh();
}

void DeviceHint::Refresh() {
    shown_ = -1;
    Update();
}

void DeviceHint::Update() {
    const int device = hearth::Input::lastDeviceWasPad ? 1 : 0;
    if (device == shown_) return;
    shown_ = device;
    // One glyph is enough to take this branch: with only a pad glyph, keyboard use hides it and
    // the Text is left alone.
    if (keyboardGlyph || padGlyph) {
        if (keyboardGlyph) keyboardGlyph->SetActive(device == 0);
        if (padGlyph) padGlyph->SetActive(device == 1);
        return;
    }
    if (auto* text = sceneObject()->GetComponent<hearth::ui::Text>())
        text->text = device == 1 ? padText : keyboardText;
}

void DeviceHint::RemapReferences(const hearth::CloneMap& map) {
    keyboardGlyph = map.Fix(keyboardGlyph);
    padGlyph = map.Fix(padGlyph);
}

}  // namespace Hearthline
