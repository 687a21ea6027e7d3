/*
 * Forwards each draw to the source in force: `g_current` when a scope has set one, otherwise a
 * function-local engine source built on first use. Scopes save the previous pointer and put it
 * back, so they must end in reverse order, and the source passed in must outlive its scope.
 */
#include "levels/level_random.h"
#include "engine/core/random.h"

namespace puzzle {
namespace {

class EngineLevelRandom : public LevelRandom {
 public:
    int Range(int lo, int hi) override { return engine::Random::Range(lo, hi); }
    float Range(float lo, float hi) override { return engine::Random::Range(lo, hi); }
};

EngineLevelRandom& EngineSource() {
    static EngineLevelRandom r;
    return r;
}
LevelRandom* g_current = nullptr;

}  // namespace

LevelRandom& CurrentLevelRandom() { return g_current ? *g_current : EngineSource(); }

UseLevelRandom::UseLevelRandom(LevelRandom& r) : previous_(g_current) { g_current = &r; }
UseLevelRandom::~UseLevelRandom() { g_current = previous_; }

int SeededLevelRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widening to 64 bits first keeps wide ranges from overflowing. Range(3, 7) has span 4, so a
    // draw of 10 gives 3 + 2 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(gen_() % span));
}

float SeededLevelRandom::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    // 24 random bits over [0, 2^24], both ends reachable.
    double t = static_cast<double>(gen_() % ((1ull << 24) + 1)) / static_cast<double>(1ull << 24);
    return static_cast<float>(lo + (hi - lo) * t);
}

}  // namespace puzzle
