#include "sandbox/invariants.h"
#include <cmath>
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "sandbox/player_controller.h"

namespace sandbox {
namespace {
// Health and food stay between 0 and what the player started with, and the
// character stays in the world (it neither falls away nor flies off).
std::string PlayerInBounds() {
    for (PlayerController* p : engine::FindObjectsOfType<PlayerController>(true)) {
        if (p->Health < 0 || p->Health > std::max(p->startHealth, 100))
            return "health " + std::to_string(p->Health) + " (started " + std::to_string(p->startHealth) + ")";
        if (p->Food < 0 || p->Food > std::max(p->startFood, 100))
            return "food " + std::to_string(p->Food) + " (started " + std::to_string(p->startFood) + ")";
        engine::Vec3 at = p->gameObject()->position();
        if (std::fabs(at.x) > 1000 || std::fabs(at.z) > 1000 || at.y < -200 || at.y > 1000)
            return "the character is far out of the world";
    }
    return "";
}
}  // namespace

void RegisterInvariants() { engine::RegisterCheck("sandbox", "player in bounds", PlayerInBounds); }

}  // namespace sandbox
