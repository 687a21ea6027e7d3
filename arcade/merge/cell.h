#pragma once
// A board cell: x from the left, y from the top.
#include "engine/kit/cell.h"

namespace merge {
using engine::kit::Cell;
}  // namespace merge
