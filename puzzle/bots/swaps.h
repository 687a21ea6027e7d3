#pragma once
// The swaps a player can make on a board and what each is worth: the lines it
// makes, the level targets it reaches, the special figures it makes or fires
// and the lines that form when the figures above fall into the gaps.
#include <array>
#include <vector>
#include "puzzle/bots/board_view.h"

namespace puzzle::bots {

// The figure in cell (x, y) swiped toward its neighbour (x + dx, y + dy).
struct Swap {
    int x = 0, y = 0, dx = 0, dy = 0;
    bool operator==(const Swap&) const = default;
};

// Every swap of two neighbouring movable figures, each pair once (right and up).
void LegalSwaps(const BoardView& b, std::vector<Swap>& out);

struct SwapWorth {
    int matched = 0;  // figures in the lines the swap makes (0: no line, swapped back)
    int value = 0;    // what a greedy player wants: targets, specials, cascades
};

// Plays the swap on a copy of the board's kinds.
SwapWorth Evaluate(const BoardView& b, const Swap& s);

// The kinds of every cell in one compact array, for valuing many swaps of
// one board without gathering them again each time.
using Kinds = std::array<int, kColumns * kRows>;
void KindsOf(const BoardView& b, Kinds& out);
SwapWorth Evaluate(const BoardView& b, const Kinds& kinds, const Swap& s);

}  // namespace puzzle::bots
