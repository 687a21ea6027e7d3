#pragma once
// Where a ship aims: ahead of the enemy along its facing, by the lead time the
// ships use.
#include "engine/core/math.h"

namespace ships {

// With the enemy at `enemy`, facing `facing`, assumed to move at `assumedSpeed`,
// and bullets at `bulletSpeed`: t = (distance in the XY plane from `shooter`)
// / |bulletSpeed - assumedSpeed|, and the point is enemy + facing * t * assumedSpeed.
// When the two speeds are (nearly) equal the lead time has no bound; the aim is
// then the enemy's own position.
engine::Vec3 LeadPoint(engine::Vec3 shooter, engine::Vec3 enemy, engine::Vec3 facing, float assumedSpeed,
                       float bulletSpeed);

}  // namespace ships
