/*
 * Serves random numbers from one Mersenne Twister held in a function-local static. Draws share
 * that generator, so repeating a sequence takes the same seed and the same order of calls.
 */
#include "engine/core/random.h"
#include <random>

namespace engine::Random {
namespace {
struct State {
    std::mt19937_64 gen{12345};
    uint64_t seed = 12345;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Seed(uint64_t seed) {
    S().gen.seed(seed);
    S().seed = seed;
}
uint64_t CurrentSeed() { return S().seed; }
int Range(int lo, int hi) {
    // An empty range returns without advancing the generator.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(S().gen);
}
int RangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(S().gen);
}
float Value() {
    // 2^24 + 1 equally likely steps so that both 0 and 1 can come out.
    uint64_t v = S().gen() % ((1u << 24) + 1);
    return static_cast<float>(static_cast<double>(v) / static_cast<double>(1u << 24));
}
float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
Vec2 InsideUnitCircle() {
    // Points in the square's corners are drawn again, which keeps the density even across the
    // circle.
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}
}  // namespace engine::Random
