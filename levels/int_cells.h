/*
 * Gives two plain integer cell types memberwise equality and a JSON form as fixed-length arrays,
 * [x, y] and [x, y, z]. Reading is all or nothing: JsonTo parses into locals and assigns them once
 * every element has converted, so a false return leaves the caller's value as it was.
 */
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
    int x = 0, y = 0;
    if (!j.is_array() || j.size() != 2 || !engine::JsonToInteger(j[0], x) || !engine::JsonToInteger(j[1], y))
        return false;
    v = {x, y};
    return true;
}
inline bool JsonTo(const engine::Json& j, V3Int& v) {
    int x = 0, y = 0, z = 0;
    if (!j.is_array() || j.size() != 3 || !engine::JsonToInteger(j[0], x) || !engine::JsonToInteger(j[1], y) ||
        !engine::JsonToInteger(j[2], z))
        return false;
    v = {x, y, z};
    return true;
}

}  // namespace puzzle
