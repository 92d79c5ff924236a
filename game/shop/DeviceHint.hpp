#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace Hearthline {

// Keeps a hint in the terms of the device the player used last: the key
// names for a keyboard, the button names for a pad. Sits on the hint's own
// object; when it has glyphs it shows the one for the device, else it
// rewrites its Text. Either only when the device changes.
class DeviceHint : public hearth::Behaviour<DeviceHint> {
public:
    std::string keyboardText;
    std::string padText;
    hearth::SceneObject* keyboardGlyph = nullptr;
    hearth::SceneObject* padGlyph = nullptr;

    void RemapReferences(const hearth::CloneMap& map) override;

    // Shows the current device's text or glyph now (after the fields change).
    void Refresh();
    void OnEnable() override;
    void Update() override;

private:
    int shown_ = -1;  // -1 nothing written yet, 0 keyboard, 1 pad
};

}  // namespace Hearthline
