/*
 * Clamps x and y to the rectangle, keeps z, and writes the position only when it changed.
 */
#include "arcade/ships/arena_bounds.h"
#include <algorithm>

namespace ships {

using namespace engine;

void ArenaBounds::LateUpdate() {
    Object* o = gameObject();
    Vec3 p = o->position();
    Vec3 q{std::clamp(p.x, area.x, area.x + area.w), std::clamp(p.y, area.y, area.y + area.h), p.z};
    if (!(q == p)) o->SetPosition(q);
}

}  // namespace ships
