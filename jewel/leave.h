#pragma once
// The title's way back ("All games", and Escape there) leaves the game.
// Opened from the hub, that is back to the hub; started on its own, the
// program quits. (In play, Escape goes back to the title, as the pause
// menu's Title does.)
namespace jewel {

void LeaveGame();

}  // namespace jewel
