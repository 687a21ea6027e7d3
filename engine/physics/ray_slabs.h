#pragma once
// A ray against a box in the box's own frame, axis by axis (the slab test):
// one loop for the 2D and the 3D box.
#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::phys {

// Where the ray first enters the box: after `t`, through the face across
// `axis` whose normal points along `sign` (+1 or -1) on that axis.
struct SlabEntry {
    float t = 0;
    int axis = -1;
    float sign = 0;
};

// The ray from `o` along `d` (both in the box's frame) against the box of
// half extents `he` about the origin, within [0, maxDist]. False when it
// misses, and when it starts inside (it enters through no face).
template <int N>
bool RaySlabs(const float (&o)[N], const float (&d)[N], const float (&he)[N], float maxDist, SlabEntry& entry) {
    float tmin = 0, tmax = maxDist;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < N; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > he[i]) return false;
            continue;
        }
        float t1 = (-he[i] - o[i]) / d[i], t2 = (he[i] - o[i]) / d[i];
        float sg = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sg = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = sg;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;
    entry = {tmin, axis, sign};
    return true;
}

}  // namespace engine::phys
