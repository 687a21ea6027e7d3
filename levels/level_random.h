#pragma once
// Where the level derivation takes its random numbers from. By default the
// engine's random source; a UseLevelRandom scope swaps in another source
// (a seeded one for the command line's levels, scripted draws in tests).
#include <cstdint>
#include <random>

namespace puzzle {

class LevelRandom {
 public:
    virtual ~LevelRandom() = default;
    // Uniform integer in [lo, hi): hi never comes out; lo when hi <= lo.
    virtual int Range(int lo, int hi) = 0;
    // Uniform real in [lo, hi], both ends possible.
    virtual float Range(float lo, float hi) = 0;
};

// The source in force now.
LevelRandom& CurrentLevelRandom();

// Makes `r` the source until the scope ends (scopes nest).
class UseLevelRandom {
 public:
    explicit UseLevelRandom(LevelRandom& r);
    ~UseLevelRandom();
    UseLevelRandom(const UseLevelRandom&) = delete;
    UseLevelRandom& operator=(const UseLevelRandom&) = delete;

 private:
    LevelRandom* previous_;
};

// A source of its own with a fixed seed: the same seed gives the same draws,
// whatever the rest of the program has drawn.
class SeededLevelRandom : public LevelRandom {
 public:
    explicit SeededLevelRandom(uint64_t seed) : gen_(seed) {}
    int Range(int lo, int hi) override;
    float Range(float lo, float hi) override;

 private:
    std::mt19937_64 gen_;
};

}  // namespace puzzle
