#pragma once
// What a player sees of the board: which figure stands in which cell, read
// from the scene (the figures' behaviours and positions, the grid cells under
// them) and the level's open targets. A plain value: the bots plan on it.
#include <array>
#include <cstdint>
#include "engine/core/math.h"
#include "levels/figure_kinds.h"

namespace puzzle::bots {

constexpr int kColumns = 8;
// Rows counted from the lowest cell (0) upward; the board's eight rows, the
// incoming row above them and room for raised floors.
constexpr int kRows = 12;
constexpr int kKinds = kTargetKinds;  // target kinds: the colours, grid cell, box

struct Cell {
    int kind = -1;         // figure kind, -1 for an empty cell
    bool movable = false;  // a swipe can move it (not a box, not chained)
    bool box = false;
    bool chained = false;
    bool special = false;  // clears its row or column when removed
    bool almaze = false;   // the bomb: clears every figure of its partner's kind
    bool ring = false;
    bool grid = false;   // a grid cell lies under this cell
    engine::Vec3 world;  // where the figure stands (the cell's centre when empty)
};

struct BoardView {
    std::array<Cell, kColumns * kRows> cells{};
    // Open targets: how many more of each kind the level asks for (0: none).
    std::array<int, kKinds> need{};
    int rings = 0;            // rings still to collect
    bool scoreToWin = true;   // won by score rather than by targets
    int pointsPerFigure = 1;  // what removing an ordinary figure scores (its score weight rounded up)

    static bool Inside(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
    Cell& at(int x, int y) { return cells[static_cast<size_t>(y * kColumns + x)]; }
    const Cell& at(int x, int y) const { return cells[static_cast<size_t>(y * kColumns + x)]; }
};

// The cell a world position falls in; false outside the board.
bool CellOf(engine::Vec3 world, int& x, int& y);
// The centre of cell (x, y) in world space.
engine::Vec3 CellCentre(int x, int y);

// Reads the loaded scenes' figures and the level manager's targets.
void ReadBoard(BoardView& view);

}  // namespace puzzle::bots
