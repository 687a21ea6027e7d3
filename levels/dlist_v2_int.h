#pragma once
// One cell pattern (a preset): the cells it covers, in order.
#include <vector>
#include "engine/core/inspect.h"
#include "levels/int_cells.h"

namespace puzzle {

struct DListV2Int {
    std::vector<V2Int> list;

    DListV2Int() = default;
    DListV2Int(std::initializer_list<V2Int> cells) : list(cells) {}
    explicit DListV2Int(std::vector<V2Int> cells) : list(std::move(cells)) {}
    operator const std::vector<V2Int>&() const { return list; }
    // A fresh array of the cells in list order.
    std::vector<V2Int> ToArray() const { return list; }
    int count() const { return static_cast<int>(list.size()); }
};

inline engine::Json JsonOf(const DListV2Int& d) { return engine::ToJson(d.list); }
inline bool JsonTo(const engine::Json& j, DListV2Int& d) { return engine::FromJson(j, d.list); }

}  // namespace puzzle
