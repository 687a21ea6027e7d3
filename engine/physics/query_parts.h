#pragma once
// What the 2D and 3D queries share: the check of their numbers, and their
// ray hits, built from an exact test's answer and put nearest first.
#include <cmath>

namespace engine::phys {

// Every value a number (neither NaN nor infinite).
template <class... F>
inline bool AllFinite(F... values) {
    return (std::isfinite(values) && ...);
}

// The hit of collider `c` from an exact ray test's answer `r` (point, normal, distance).
template <class Hit, class C, class Exact>
Hit HitOf(C* c, const Exact& r) {
    Hit h;
    h.collider = c;
    h.point = r.point;
    h.normal = r.normal;
    h.distance = r.distance;
    return h;
}

// Nearest first; equally near hits in the order their colliders were made.
template <class Hit>
bool NearerHit(const Hit& a, const Hit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->serial() < b.collider->serial();
}

}  // namespace engine::phys
