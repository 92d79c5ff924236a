#include "game/settings/PadKeys.hpp"

#include <span>

#include "engine/core/Input.hpp"
#include "engine/ui/UiClick.hpp"

namespace Hearthline {
namespace {

using hearth::Input;
using hearth::KeyCode;
using hearth::PadButton;

// Taps the first of the buttons that is on show and can be pressed.
void PressFirst(std::span<const char* const> buttons) {
    for (const char* name : buttons)
        if (hearth::ui::FindWidget(name) && hearth::ui::Click(name)) return;
}

}  // namespace

void PadKeys::Update() {
    if (Input::GetPadButtonDown(PadButton::A) || Input::GetPadButtonDown(PadButton::X) ||
        Input::GetPadButtonDown(PadButton::Y) || Input::GetKeyDown(KeyCode::E) ||
        Input::GetKeyDown(KeyCode::Space))
        PressFirst(kContextButtons);
    if (Input::GetPadButtonDown(PadButton::B)) PressFirst(kBackButtons);
    if (Input::GetPadButtonDown(PadButton::Start)) PressFirst(kStartButtons);
}

}  // namespace Hearthline
