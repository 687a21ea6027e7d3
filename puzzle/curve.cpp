/*
 * Reads a piecewise linear curve by scanning for the first key at or after `t`, so the keys must
 * be in ascending time; an empty curve reads 0.
 */
#include "puzzle/curve.h"

namespace puzzle {

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            if (span <= 0) return b.value;
            return a.value + (b.value - a.value) * (t - a.time) / span;
        }
    }
    return keys.back().value;
}

}  // namespace puzzle
