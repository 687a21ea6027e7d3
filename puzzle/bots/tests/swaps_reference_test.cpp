// The planned valuation of swaps (runs counted once per board, settled
// columns left alone, bit masks) against a plain one that plays every swap
// on a copy of the whole board, on many random boards with every kind of
// cell: both must give the same worth for every swap.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>
#include "puzzle/bots/board_view.h"
#include "puzzle/bots/swaps.h"

namespace puzzle::bots {
namespace {

// ---- the plain valuation -------------------------------------------------------

using Kinds = std::array<int, kColumns * kRows>;
using Marks = std::array<bool, kColumns * kRows>;

size_t At(int x, int y) { return static_cast<size_t>(y * kColumns + x); }
// Kind 6 is what RandomBoard gives a box, so boxes never line up; a negative kind is an empty
// cell.
bool Lines(int k) { return k >= 0 && k != 6; }

// Counts the equal cells beyond (x, y) in one direction, leaving out (x, y) itself, so a caller
// adds 1 for the full line.
int Run(const Kinds& k, int x, int y, int dx, int dy) {
    int kind = k[At(x, y)], n = 0;
    for (int i = x + dx, j = y + dy; BoardView::Inside(i, j) && k[At(i, j)] == kind; i += dx, j += dy) ++n;
    return n;
}

// Marks every cell of each line of three or more through (x, y) and returns the longest length, or
// 0. With two equal cells to the left and none to the right, a = 2, b = 0, len = 3 and the loop
// marks x - 2 to x. Marks already in m stay, so repeated calls build a union.
int MarkLines(const Kinds& k, int x, int y, Marks& m) {
    if (!Lines(k[At(x, y)])) return 0;
    int best = 0;
    for (int axis = 0; axis < 2; ++axis) {
        int dx = axis == 0 ? 1 : 0, dy = axis == 0 ? 0 : 1;
        int a = Run(k, x, y, -dx, -dy), b = Run(k, x, y, dx, dy);
        int len = a + b + 1;
        if (len < 3) continue;
        best = std::max(best, len);
        for (int i = -a; i <= b; ++i) m[At(x + i * dx, y + i * dy)] = true;
    }
    return best;
}

// Removes the marked cells and packs each column downwards. Kinds come from k, which holds the
// swapped board, while floors and fixed cells come from b. With kinds 1, 2, 3 from row 0 and row 0
// removed, the column becomes 2, 3, empty.
void Fall(Kinds& k, const BoardView& b, const Marks& removed) {
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y)
            if (removed[At(x, y)]) k[At(x, y)] = -1;
        // Empty cells at the foot of the original column are a raised floor, so nothing may fall
        // into them. Reading b rather than k keeps a cell just emptied by the removal from
        // counting as floor.
        int write = 0;
        while (write < kRows && b.at(x, write).kind < 0) ++write;
        for (int y = write; y < kRows; ++y) {
            const Cell& c = b.at(x, y);
            // An unremoved box or chained figure stays put, and figures above it come to rest on
            // top of it.
            if (!c.movable && c.kind >= 0 && !removed[At(x, y)]) {
                write = y + 1;
                continue;
            }
            // A gap leaves write where it is, so the next figure drops into it.
            if (k[At(x, y)] < 0) continue;
            if (write < y) {
                k[At(x, write)] = k[At(x, y)];
                k[At(x, y)] = -1;
            }
            ++write;
        }
    }
}

SwapWorth PlainWorth(const BoardView& b, const Swap& s) {
    SwapWorth w;
    const int x2 = s.x + s.dx, y2 = s.y + s.dy;
    if (!BoardView::Inside(s.x, s.y) || !BoardView::Inside(x2, y2)) return w;
    const Cell& p = b.at(s.x, s.y);
    const Cell& q = b.at(x2, y2);
    if (!p.movable || !q.movable) return w;
    // With exactly one almaze in the pair, the other cell's kind is cleared from the whole board
    // at 20 a cell, that cell included: seven such cells give 140. A pair of two goes on to the
    // ordinary line rules.
    if (p.almaze != q.almaze) {
        int kind = p.almaze ? q.kind : p.kind;
        for (const Cell& c : b.cells)
            if (c.kind == kind && !c.almaze) ++w.matched;
        w.value = w.matched * 20;
        return w;
    }
    Kinds k;
    for (size_t i = 0; i < k.size(); ++i) k[i] = b.cells[i].kind;
    // Only the kinds change places. The flags read below still come from b, by cell.
    std::swap(k[At(s.x, s.y)], k[At(x2, y2)]);
    Marks m{};
    // Both ends mark into the same m, so a cell shared by two lines counts once in matched, while
    // longest keeps the longest single line.
    int longest = std::max(MarkLines(k, s.x, s.y, m), MarkLines(k, x2, y2, m));
    if (longest == 0) return w;
    // Score levels: points only; target levels: open targets and rings.
    const bool score = b.scoreToWin;
    // A working copy, spent as targets are met: with two of a kind still needed, three marked
    // figures of it earn 80, not 120. On score levels it stays all zero, so no target pays.
    std::array<int, kKinds> need{};
    if (!score) need = b.need;
    Marks boxes{};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            if (!m[At(x, y)]) continue;
            ++w.matched;
            int kind = k[At(x, y)];
            const Cell& c = b.at(x, y);
            if (kind >= 0 && kind < kKinds && need[static_cast<size_t>(kind)] > 0) {
                --need[static_cast<size_t>(kind)];
                w.value += 40;
            }
            if (c.grid && !c.chained) {
                if (score) w.value += 40;
                if (need[5] > 0) {
                    --need[5];
                    w.value += 40;
                }
            }
            if (c.special) w.value += score ? 160 : 60;
            if (c.chained) w.value += score ? 10 : 6;
            const int d[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
            // A box next to several marked cells is paid for once, which is what boxes remembers.
            for (auto& o : d) {
                int bx = x + o[0], by = y + o[1];
                if (BoardView::Inside(bx, by) && b.at(bx, by).box && !boxes[At(bx, by)]) {
                    boxes[At(bx, by)] = true;
                    w.value += score ? 10 : 8;
                    if (need[6] > 0) {
                        --need[6];
                        w.value += 40;
                    }
                }
            }
        }
    w.value += w.matched * (score ? 10 : 4);
    // The length of one line decides, not matched: two crossing lines of three mark five cells and
    // get no bonus.
    if (longest >= 5) w.value += 120;  // a line of four makes nothing
    if (!score && b.rings > 0)
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) {
                if (!b.at(x, y).ring) continue;
                // Each marked cell under a ring pays, so an upright line of three below it adds
                // 75.
                for (int below = 0; below < y; ++below)
                    if (m[At(x, below)]) w.value += 25;
            }
    std::array<int, kColumns> lowest;
    // kRows means the column lost nothing, which makes the cascade loop below skip it.
    lowest.fill(kRows);
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows && lowest[static_cast<size_t>(x)] == kRows; ++y)
            if (m[At(x, y)]) lowest[static_cast<size_t>(x)] = y;
    Fall(k, b, m);
    Marks cascade{};
    // Searches start only at or above the lowest removed cell of a column, where figures can have
    // moved. The lines found may still reach into untouched cells, and each cascade cell pays
    // once.
    for (int x = 0; x < kColumns; ++x)
        for (int y = lowest[static_cast<size_t>(x)]; y < kRows; ++y)
            if (k[At(x, y)] >= 0) MarkLines(k, x, y, cascade);
    for (bool c : cascade)
        if (c) w.value += score ? 12 : 15;
    // Lower swaps earn slightly more; one touching row 0 gets the full kRows.
    w.value += kRows - std::min(s.y, y2);
    return w;
}

// ---- random boards ---------------------------------------------------------------

// Few colours, so that lines and cascades are common; holes, raised floors,
// boxes, chained figures, rings, bombs, grid cells and specials among them,
// and now and then a movable cell holding nothing.
BoardView RandomBoard(std::mt19937& rng) {
    // Plain modulo on the generator's output gives the same boards with every standard library,
    // which the standard distributions do not promise.
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    BoardView b;
    const int colours = 2 + below(3);
    for (int x = 0; x < kColumns; ++x) {
        const int floor = below(4) == 0 ? below(3) : 0;
        const int top = kRows - below(5);
        for (int y = floor; y < top; ++y) {
            Cell& c = b.at(x, y);
            const int roll = below(40);
            if (roll == 0) continue;  // a hole
            c.kind = below(colours);
            c.movable = true;
            if (roll == 1) c.kind = 6, c.box = true, c.movable = false;
            if (roll == 2) c.chained = true, c.movable = false;
            if (roll == 3) c.kind = 7, c.ring = true;
            if (roll == 4) c.almaze = true;
            if (roll == 5) c.kind = -1;
            if (roll == 6) c.kind = 5;
            c.grid = below(6) == 0;
            c.special = below(12) == 0;
        }
    }
    for (int& n : b.need) n = below(3) == 0 ? below(6) : 0;
    b.scoreToWin = below(2) == 0;
    b.rings = below(3) == 0 ? 1 + below(3) : 0;
    return b;
}

TEST(SwapsReference, PlannedWorthIsThePlainWorthOfEverySwap) {
    std::mt19937 rng(12345);
    long lines = 0;
    // One plan object is refilled for each board, so anything left over from the board before
    // would show up as a mismatch.
    BoardPlan plan;
    for (int board = 0; board < 1500; ++board) {
        const BoardView b = RandomBoard(rng);
        Plan(b, plan);
        // Every cell is tried in all four directions, so swaps off the edge and both directions of
        // each pair are compared too.
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x)
                for (const Swap& s : {Swap{x, y, 1, 0}, Swap{x, y, -1, 0}, Swap{x, y, 0, 1}, Swap{x, y, 0, -1}}) {
                    SCOPED_TRACE(testing::Message()
                                 << "board " << board << " swap " << x << "," << y << " " << s.dx << "," << s.dy);
                    const SwapWorth want = PlainWorth(b, s), got = Evaluate(b, plan, s);
                    ASSERT_EQ(got.matched, want.matched);
                    ASSERT_EQ(got.value, want.value);
                    lines += want.matched > 0;
                }
    }
    EXPECT_GT(lines, 10000);  // the boards made lines often enough to test the valuation
}

// A figure belongs to the cell whose centre is nearest; exactly between two
// centres, to the one farther from cell (0, 0), as std::lround rounds halves.
TEST(SwapsReference, APositionFallsInTheNearestCell) {
    const engine::Vec3 corner = CellCentre(0, 0);
    std::vector<float> offsets;
    for (int k = -12; k <= 24; ++k) {
        const float half = static_cast<float>(k) * 0.5f;
        // Each half step is tried exactly and one float to either side, where rounding changes
        // cell.
        offsets.insert(offsets.end(), {half, std::nextafter(half, -1e9f), std::nextafter(half, 1e9f)});
    }
    // In float, 0.49999997 + 0.5 rounds to 1, so rounding by adding a half and flooring would pick
    // the wrong cell. 3e9 does not fit a 32-bit int.
    offsets.insert(offsets.end(), {0.49999997f, -0.49999997f, 1e7f, -1e7f, 3e9f});
    for (float dx : offsets)
        for (float dy : {0.0f, 0.5f, -0.5f, 7.5f, 11.5f, 12.0f}) {
            int x = 0, y = 0;
            const bool inside = CellOf({corner.x + dx, corner.y + dy, 0}, x, y);
            // Adding and subtracting the corner repeats the float rounding already in the position
            // passed to CellOf; using dx directly could expect another cell.
            const long wx = std::lround(corner.x + dx - corner.x), wy = std::lround(corner.y + dy - corner.y);
            const bool wantInside = wx >= 0 && wx < kColumns && wy >= 0 && wy < kRows;
            SCOPED_TRACE(testing::Message() << dx << ", " << dy);
            ASSERT_EQ(inside, wantInside);
            if (inside) {
                EXPECT_EQ(x, wx);
                EXPECT_EQ(y, wy);
            }
        }
}

}  // namespace
}  // namespace puzzle::bots
