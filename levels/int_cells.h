#pragma once
// Integer board cells: (column, row) and (column, row, figure kind).
#include "engine/core/inspect.h"

namespace puzzle {

struct V2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const V2Int&) const = default;
};

struct V3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const V3Int&) const = default;
};

inline engine::Json JsonOf(const V2Int& v) { return engine::Json::array({v.x, v.y}); }
inline engine::Json JsonOf(const V3Int& v) { return engine::Json::array({v.x, v.y, v.z}); }

inline bool JsonTo(const engine::Json& j, V2Int& v) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return false;
    v = {j[0].get<int>(), j[1].get<int>()};
    return true;
}
inline bool JsonTo(const engine::Json& j, V3Int& v) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& e : j)
        if (!e.is_number_integer()) return false;
    v = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>()};
    return true;
}

}  // namespace puzzle
