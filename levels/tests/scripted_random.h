#pragma once
// A level random source that hands out given draws in order (the low end of
// the range once a list runs out) and remembers every range it was asked for.
#include <deque>
#include "levels/level_random.h"

namespace puzzle::testing {

class ScriptedRandom : public LevelRandom {
 public:
    std::deque<int> ints;
    std::deque<float> reals;
    int intCalls = 0, realCalls = 0;

    int Range(int lo, int hi) override {
        ++intCalls;
        if (ints.empty()) return lo;
        int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Range(float lo, float hi) override {
        ++realCalls;
        if (reals.empty()) return lo;
        float v = reals.front();
        reals.pop_front();
        return v;
    }
};

}  // namespace puzzle::testing
