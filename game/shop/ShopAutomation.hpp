#pragma once

namespace Hearthline {

// Registers the shop's script commands with the automation runner:
//   walk-to NAME [TIMEOUT]  walks the player, with the on-screen stick, along
//   the navigation mesh until it stands inside NAME's trigger volume (or
//   within half a metre of NAME when it has none); fails after TIMEOUT
//   seconds of game time (default 20).
//   day-time T  sets the day clock's timeOfDay (0 = 07:00 AM .. 180 = 07:00 PM);
//   180 ends the day on the next frame.
//   wait-control [TIMEOUT]  waits until the player can walk (its controller on,
//   the game running); fails after TIMEOUT seconds of real time (default 20).
// Calling it again is harmless.
void RegisterShopCommands();

}  // namespace Hearthline
