/*
 * Passes the reach sphere's trigger contacts on to the character, and ignores them while Player is
 * unset.
 */
#include "sandbox/reach_area.h"
#include "sandbox/player_controller.h"

namespace sandbox {

void ReachArea::OnTriggerEnter(engine::Collider* other) {
    if (Player) Player->OnReachEnter(other);
}

void ReachArea::OnTriggerExit(engine::Collider* other) {
    if (Player) Player->OnReachExit(other);
}

}  // namespace sandbox
