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
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
    c = {j[0].get<int>(), j[1].get<int>()};
    return true;
}

}  // namespace engine::kit
