#pragma once

namespace Hearthline {

// Registers the focus ring's script command with the automation runner:
//   wait-focus NAME [TIMEOUT]  waits until the ring (hearth::ui::Focus) is on
//   the button or slider named NAME; fails after TIMEOUT seconds of game time
//   (default 2), or TIMEOUT + 10 s of real time while the clock stands still,
//   naming the widget the ring is on instead.
// Calling it again is harmless.
void RegisterFocusCommands();

}  // namespace Hearthline
