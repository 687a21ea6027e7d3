/*
 * Computes the aim point from a lead time, falling back to the enemy's own position when the
 * numbers are unusable.
 */
#include "arcade/ships/aim.h"
#include <cmath>

namespace ships {

using engine::Vec3;

Vec3 LeadPoint(Vec3 shooter, Vec3 enemy, Vec3 facing, float assumedSpeed, float bulletSpeed) {
    float closing = std::fabs(bulletSpeed - assumedSpeed);
    // The negated test also catches a NaN closing speed, which a plain <= would let through.
    if (!(closing > 1e-4f)) return enemy;
    float t = (enemy.xy() - shooter.xy()).Length() / closing;
    Vec3 p = enemy + facing * (t * assumedSpeed);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return enemy;
    return p;
}

}  // namespace ships
