#pragma once
// The engine's random source. One generator for the whole program, seedable
// (the command line's --seed), so a headless run with a seed repeats exactly.
#include <cstdint>
#include "engine/core/math.h"

namespace engine::Random {

void Seed(uint64_t seed);
uint64_t CurrentSeed();
// Uniform integer in [lo, hi): hi is never returned. Returns lo when hi <= lo.
int Range(int lo, int hi);
// Uniform integer in [lo, hi]: both ends possible.
int RangeInclusive(int lo, int hi);
// Uniform real in [lo, hi]: both ends possible.
float Range(float lo, float hi);
// Uniform real in [0, 1].
float Value();
// Uniform point inside the unit circle.
Vec2 InsideUnitCircle();

}  // namespace engine::Random
