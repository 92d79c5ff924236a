#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace Hearthline {

// Keeps a hint's text in the words of the device the player used last: the
// key names for a keyboard, the button names for a pad. Sits on the hint's
// own object and rewrites its Text only when the device changes.
class DeviceHint : public hearth::Behaviour<DeviceHint> {
public:
    std::string keyboardText;
    std::string padText;

    void OnEnable() override;
    void Update() override;

private:
    int shown_ = -1;  // -1 nothing written yet, 0 keyboard, 1 pad
};

}  // namespace Hearthline
