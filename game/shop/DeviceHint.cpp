#include "game/shop/DeviceHint.hpp"

#include "engine/core/Input.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {

void DeviceHint::OnEnable() {
    // A hint shown again may face a different device than when it was hidden.
    shown_ = -1;
    Update();
}

void DeviceHint::Update() {
    const int device = hearth::Input::lastDeviceWasPad ? 1 : 0;
    if (device == shown_) return;
    auto* text = sceneObject()->GetComponent<hearth::ui::Text>();
    if (!text) return;
    text->text = device == 1 ? padText : keyboardText;
    shown_ = device;
}

}  // namespace Hearthline
