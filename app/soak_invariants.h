#pragma once
// The soak's side of the invariants: every game's are registered, engine-wide
// checks, and the game state that lives beyond one scene, reset between runs.
#include <string>

namespace app {

// What must hold in any scene: every object belongs to a loaded scene, every
// position is a number, the object count stays bounded. "" when all hold.
std::string CheckEngineState();
// Game state kept in statics (the next level, moves in flight) back to the start.
void ResetGameStatics();

}  // namespace app
