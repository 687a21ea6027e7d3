/*
 * Picks the exit by the scene the game was entered from.
 */
#include "jewel/leave.h"
#include "engine/core/scene.h"
#include "engine/platform/home_control.h"

namespace jewel {

void LeaveGame() {
    if (engine::Scenes::EnteredFrom() == "hub") engine::platform::GoHome();
    else engine::Scenes::Quit();
}

}  // namespace jewel
