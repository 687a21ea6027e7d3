#pragma once
// A cell of a square board: x from the left, y from the top, stored as [x, y].
#include "engine/core/inspect.h"

namespace engine::kit {

struct Cell {
    int x = 0, y = 0;
    constexpr bool operator==(const Cell&) const = default;
};

inline Json JsonOf(const Cell& c) { return Json::array({c.x, c.y}); }
inline bool JsonTo(const Json& j, Cell& c) {
    int x = 0, y = 0;
    if (!j.is_array() || j.size() != 2 || !JsonToInteger(j[0], x) || !JsonToInteger(j[1], y)) return false;
    c = {x, y};
    return true;
}

}  // namespace engine::kit
