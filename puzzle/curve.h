#pragma once
// A curve of (time, value) keys, read with linear interpolation between keys
// and held flat beyond the first and last key.
#include <vector>
#include "engine/core/inspect.h"

namespace puzzle {

struct CurveKey {
    float time = 0, value = 0;
};

class Curve {
 public:
    std::vector<CurveKey> keys;

    Curve() = default;
    Curve(std::initializer_list<CurveKey> k) : keys(k) {}
    float Evaluate(float t) const;
};

inline engine::Json JsonOf(const Curve& c) {
    engine::Json a = engine::Json::array();
    for (const auto& k : c.keys) a.push_back(engine::Json::array({k.time, k.value}));
    return a;
}

}  // namespace puzzle
