#pragma once
// The move a hint points at: the swap of two neighbouring gems that makes a
// line and removes the most gems (the first such swap in reading order when
// several tie). Lines follow the board's own rule: a run goes on while each
// gem matches the run's first gem, a Joker matching anything.
#include <optional>
#include <vector>

namespace jewel {

struct HintCell {
    int kind = -1;           // -1: an empty cell, which ends every run
    bool joker = false;      // matches any kind
    bool swappable = false;  // an ordinary gem or a Joker (a special gem goes off when tapped)
};

// cells[x][y], x from the left and y from the bottom.
using HintBoard = std::vector<std::vector<HintCell>>;

struct HintMove {
    int ax = 0, ay = 0, bx = 0, by = 0;
    int removed = 0;  // gems the swap's lines hold
};

std::optional<HintMove> FindHintMove(const HintBoard& cells);

}  // namespace jewel
