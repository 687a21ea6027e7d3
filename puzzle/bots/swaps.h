#pragma once
// The swaps a player can make on a board and what each is worth: the lines it
// makes, the level targets it reaches, the special figures it makes or fires
// and the lines that form when the figures above fall into the gaps.
#include <array>
#include <cstdint>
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
    int credits = 0;  // open targets (figures, grid cells, boxes) its lines meet
};

// Plays the swap on a copy of the board's kinds.
SwapWorth Evaluate(const BoardView& b, const Swap& s);

// What valuing many swaps of one board needs, gathered from it once.
struct BoardPlan {
    static constexpr int kStride = kColumns + 2;
    // The cells' kinds, row by row from row 0, inside a border of cells that
    // match no kind (a line stops at the border without asking where it is).
    std::array<int, kStride*(kRows + 2)> kinds{};
    // Per direction (right, left, up, down): how many cells past each cell
    // toward it hold the same kind.
    std::array<std::array<uint8_t, kStride*(kRows + 2)>, 4> runs{};
    // Per column: the lowest row holding anything (above a raised floor);
    // the rows holding a figure that does not move (bit y for row y); the
    // lowest row whose figure would fall with nothing removed (kRows: none);
    // and, for each row, the row the next falling figure would land in when
    // the fall reaches it.
    std::array<int, kColumns> floor{};
    std::array<uint16_t, kColumns> fixed{};
    std::array<int, kColumns> firstFall{};
    std::array<std::array<uint8_t, kRows>, kColumns> landing{};
    // The cells holding a ring (index y * kColumns + x).
    std::array<int, kColumns * kRows> rings{};
    int ringCount = 0;
};
void Plan(const BoardView& b, BoardPlan& out);
// The same worth as Evaluate(b, s), for `plan` made from `b`.
SwapWorth Evaluate(const BoardView& b, const BoardPlan& plan, const Swap& s);

}  // namespace puzzle::bots
