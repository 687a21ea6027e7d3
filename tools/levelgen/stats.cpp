// Wilson intervals and the two-proportion test.
#include "tools/levelgen/stats.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

Interval WilsonInterval(long long wins, long long runs, double z) {
    if (runs <= 0) return {0, 1};
    const double n = static_cast<double>(runs);
    // The clamp keeps p within 0 to 1, so the square root below never sees a negative number.
    const double p = static_cast<double>(std::clamp(wins, 0LL, runs)) / n;
    const double z2 = z * z;
    // The centre is pulled towards one half, more so with few runs: 10 wins in 10 give 0.86 with a
    // half width of 0.14, so about [0.72, 1].
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double TwoProportionP(long long w1, long long n1, long long w2, long long n2) {
    if (n1 <= 0 || n2 <= 0) return 1;
    const double p1 = static_cast<double>(w1) / static_cast<double>(n1);
    const double p2 = static_cast<double>(w2) / static_cast<double>(n2);
    const double pooled = static_cast<double>(w1 + w2) / static_cast<double>(n1 + n2);
    const double se = std::sqrt(pooled * (1 - pooled) * (1.0 / static_cast<double>(n1) + 1.0 / static_cast<double>(n2)));
    // Equal rates of 0 or 1 have no spread; dividing would give 0/0.
    if (se <= 0) return 1;
    const double zScore = std::fabs(p1 - p2) / se;
    // The area of both normal tails: a zScore of 1.96 gives about 0.05.
    return std::erfc(zScore / std::sqrt(2.0));
}

}  // namespace levelgen
