/*
 * Turns keys that went down this frame into clicks on named widgets. Press() reports whether the
 * click went through, which lets Escape stop at the first button that takes it, so the order of
 * kEscapeButtons matters.
 */
#include "game/shop/DesktopKeys.hpp"

#include "engine/core/Input.hpp"
#include "engine/ui/UiClick.hpp"

namespace Hearthline {

using hearth::Input;
using hearth::KeyCode;

bool DesktopKeys::Press(const std::string& button) {
    return hearth::ui::FindWidget(button) && hearth::ui::Click(button);
}

void DesktopKeys::Update() {
    // Relies on the digit key codes being consecutive: 7 gives Alpha0 + 7 and presses "Key7".
    for (int digit = 0; digit <= 9; ++digit)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit)))
            Press("Key" + std::to_string(digit));
    if (Input::GetKeyDown(KeyCode::Backspace)) Press("KeyDelete");
    if (Input::GetKeyDown(KeyCode::Delete)) Press("KeyClear");
    if (Input::GetKeyDown(KeyCode::Return)) Press("KeypadOkBtn");
    if (Input::GetKeyDown(KeyCode::Escape))
        for (const char* button : kEscapeButtons)
            if (Press(button)) break;
}

}  // namespace Hearthline
