#pragma once
// A board cell: x from the left, y from the top.
#include "engine/kit/cell.h"

namespace blocks {
using engine::kit::Cell;
}  // namespace blocks
