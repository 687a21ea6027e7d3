#pragma once
// A board cell of the block puzzle: x from the left, y from the top.
#include "engine/core/inspect.h"

namespace blocks {

struct Cell {
    int x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

inline engine::Json JsonOf(const Cell& c) { return engine::Json::array({c.x, c.y}); }
inline bool JsonTo(const engine::Json& j, Cell& c) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
    c = {j[0].get<int>(), j[1].get<int>()};
    return true;
}

}  // namespace blocks
