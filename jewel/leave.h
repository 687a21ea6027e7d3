#pragma once
// Escape in the jewel game: it leaves the game. Opened from the hub, that
// is back to the hub; started on its own, the program quits.
namespace jewel {

void LeaveOnEscape();

}  // namespace jewel
