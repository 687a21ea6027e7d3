/*
 * Looks up a kind's table row, falling back to row 0.
 */
#include "levels/figure_kinds.h"

namespace puzzle {

const KindRow& KindOf(int kind) { return kFigureKinds[kind >= 0 && kind < kKindCount ? kind : 0]; }

}  // namespace puzzle
