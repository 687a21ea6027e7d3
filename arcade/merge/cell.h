#pragma once
// A board cell of the merge game: x from the left, y from the top.
#include "engine/core/inspect.h"

namespace merge {

struct Cell {
    int x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

inline engine::Json JsonOf(const Cell& c) { return engine::Json::array({c.x, c.y}); }
inline bool JsonTo(const engine::Json& j, Cell& c) {
    int x = 0, y = 0;
    if (!j.is_array() || j.size() != 2 || !engine::JsonToInteger(j[0], x) || !engine::JsonToInteger(j[1], y)) return false;
    c = {x, y};
    return true;
}

}  // namespace merge
