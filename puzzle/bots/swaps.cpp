#include "puzzle/bots/swaps.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace puzzle::bots {
namespace {

constexpr int kStride = BoardPlan::kStride;
constexpr int kBorder = -2;  // not a kind that stands in a line: lines stop at the edge
using Grid = decltype(BoardPlan::kinds);
static_assert(kRows <= 16, "a column's rows are bits of BoardPlan::fixed");

constexpr int kBoxKind = KindNumber(FigureKind::Box);

// Weights of a greedy player's preferences. A score level is won by points
// alone: a figure scores one weight, over a grid cell five, a chained one
// two, a blast doubles what it clears; its targets and rings win nothing.
// A target level is won by its open targets and rings: points are worth
// little there, beyond the stirring a big line gives. A line of four makes
// nothing special; a line of five makes a figure that blasts a row or column.
struct Weights {
    int perFigure, perTarget, perRingStep, lineOfFive, fireSpecial, perCascadeFigure, perBoxBroken, perGridCell,
        perChain;
};
constexpr Weights kScoreLevel{10, 0, 0, 120, 160, 12, 10, 40, 10};
constexpr Weights kTargetLevel{4, 40, 25, 120, 60, 15, 8, 0, 6};

// Index of cell (x, y) in a Grid, and the steps to the next cell in each
// direction (the order of BoardPlan::runs).
int P(int x, int y) { return (y + 1) * kStride + x + 1; }
constexpr int kStep[4] = {1, -1, kStride, -kStride};  // right, left, up, down

// Kinds that can stand in a line: boxes never do.
bool Lines(int k) { return k >= 0 && k != kBoxKind; }

// Cells marked on a Grid, with the list of them in the order they were marked.
struct Marks {
    std::array<bool, std::tuple_size_v<Grid>> on{};
    std::array<int, kColumns * kRows> list;
    int count = 0;
    void Mark(int i) {
        if (on[static_cast<size_t>(i)]) return;
        on[static_cast<size_t>(i)] = true;
        list[static_cast<size_t>(count++)] = i;
    }
};

// How many cells past `i`, stepping by `step`, hold `kind` (>= 0).
int Run(const Grid& k, int i, int step, int kind) {
    int n = 0;
    for (int j = i + step; k[static_cast<size_t>(j)] == kind; j += step) ++n;
    return n;
}

// Marks the lines of three or more through cell `i`; returns the longest line.
int MarkLines(const Grid& k, int i, Marks& m) {
    const int kind = k[static_cast<size_t>(i)];
    if (!Lines(kind)) return 0;
    int best = 0;
    for (int step : {1, kStride}) {
        int a = Run(k, i, -step, kind), b = Run(k, i, step, kind);
        int len = a + b + 1;
        if (len < 3) continue;
        best = std::max(best, len);
        for (int j = -a; j <= b; ++j) m.Mark(i + j * step);
    }
    return best;
}

// The lines through cell `i` once a swap has put `kind` there, its partner
// lying toward direction `toPartner` and now holding `partnerKind`: the
// longest (0: none), each marked in `m` when given. The swap leaves every
// other cell as planned, and a line only runs through the partner when both
// hold the same kind (then the swap changed nothing).
int SwapLinesAt(const BoardPlan& plan, int i, int kind, int toPartner, int partnerKind, Marks* m) {
    if (!Lines(kind)) return 0;
    // How many cells past cell i toward direction d hold the kind, as planned.
    const int* k = plan.kinds.data();
    auto run = [&](int d, int step) {
        const int j = i + step;
        return k[j] == kind ? 1 + plan.runs[static_cast<size_t>(d)][static_cast<size_t>(j)] : 0;
    };
    int r[4] = {run(0, 1), run(1, -1), run(2, kStride), run(3, -kStride)};
    if (partnerKind != kind) r[toPartner] = 0;
    const int across = r[0] + r[1] + 1, upright = r[2] + r[3] + 1;
    int best = 0;
    if (across >= 3) {
        best = across;
        if (m)
            for (int j = i - r[1]; j <= i + r[0]; ++j) m->Mark(j);
    }
    if (upright >= 3) {
        best = std::max(best, upright);
        if (m)
            for (int j = i - r[3] * kStride; j <= i + r[2] * kStride; j += kStride) m->Mark(j);
    }
    return best;
}

// Whether cell `i` stands in a line once a swap of unlike figures has put
// `kind` there: along the swap only away from its partner (direction `away`),
// and both ways across it.
inline bool LineAfterSwap(const BoardPlan& plan, int i, int kind, int away) {
    if (!Lines(kind)) return false;
    const int* k = plan.kinds.data();
    auto run = [&](int d, int step) {
        const int j = i + step;
        return k[j] == kind ? 1 + plan.runs[static_cast<size_t>(d)][static_cast<size_t>(j)] : 0;
    };
    if (run(away, kStep[away]) >= 2) return true;
    if (away < 2) return run(2, kStride) + run(3, -kStride) >= 2;
    return run(0, 1) + run(1, -1) >= 2;
}

// The longest line the swap of cells `pa` and `pb` makes (0: none), each
// line marked in `m` when given.
int SwapLines(const BoardPlan& plan, int pa, int pb, Marks* m) {
    const int ka = plan.kinds[static_cast<size_t>(pa)], kb = plan.kinds[static_cast<size_t>(pb)];
    const int step = pb - pa;
    const int d = step == 1 ? 0 : step == -1 ? 1 : step == kStride ? 2 : 3;
    return std::max(SwapLinesAt(plan, pa, kb, d, ka, m), SwapLinesAt(plan, pb, ka, d ^ 1, kb, m));
}

// Figures above the removed cells (bit y of `removed` for row y) fall down
// column `x` until something that does not move (a box, a chained figure)
// holds them up. The fall starts at row `first` with the next figure landing
// in row `write`: below `first` nothing moves.
void FallColumn(Grid& k, const BoardPlan& plan, unsigned removed, int x, int first, int write) {
    for (unsigned r = removed; r; r &= r - 1) k[static_cast<size_t>(P(x, __builtin_ctz(r)))] = -1;
    const unsigned fixed = plan.fixed[static_cast<size_t>(x)] & ~removed;
    for (int y = first; y < kRows; ++y) {
        if ((fixed >> y) & 1u) {
            write = y + 1;  // a fixed figure: what is above it lands on it
            continue;
        }
        int& from = k[static_cast<size_t>(P(x, y))];
        if (from < 0) continue;
        if (write < y) {
            k[static_cast<size_t>(P(x, write))] = from;
            from = -1;
        }
        ++write;
    }
}

}  // namespace

void LegalSwaps(const BoardView& b, std::vector<Swap>& out) {
    out.clear();
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            if (!b.at(x, y).movable) continue;
            if (x + 1 < kColumns && b.at(x + 1, y).movable) out.push_back({x, y, 1, 0});
            if (y + 1 < kRows && b.at(x, y + 1).movable) out.push_back({x, y, 0, 1});
        }
}

void Plan(const BoardView& b, BoardPlan& out) {
    out.kinds.fill(kBorder);
    out.ringCount = 0;
    for (int x = 0; x < kColumns; ++x) {
        int floor = 0;
        while (floor < kRows && b.at(x, floor).kind < 0) ++floor;
        out.floor[static_cast<size_t>(x)] = floor;
        unsigned fixed = 0;
        for (int y = 0; y < kRows; ++y) {
            const Cell& c = b.at(x, y);
            out.kinds[static_cast<size_t>(P(x, y))] = c.kind;
            if (!c.movable && c.kind >= 0) fixed |= 1u << y;
            if (c.ring) out.rings[static_cast<size_t>(out.ringCount++)] = y * kColumns + x;
        }
        out.fixed[static_cast<size_t>(x)] = static_cast<uint16_t>(fixed);
    }
    // Runs of like cells, counted from the far end of each.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            // Right and up from the cell farthest that way; left and down from the nearest.
            auto count = [&](int d, int cx, int cy) {
                const int i = P(cx, cy), j = i + kStep[d];
                const auto& k = out.kinds;
                auto& r = out.runs[static_cast<size_t>(d)];
                r[static_cast<size_t>(i)] = static_cast<uint8_t>(
                    k[static_cast<size_t>(j)] == k[static_cast<size_t>(i)] ? 1 + r[static_cast<size_t>(j)] : 0);
            };
            count(0, kColumns - 1 - x, y);
            count(1, x, y);
            count(2, x, kRows - 1 - y);
            count(3, x, y);
        }
    // Each column falling with nothing removed: where it would start to move
    // and where the next falling figure would land at each row until then.
    // A raised floor leaves the lowest cells of its column empty.
    for (int x = 0; x < kColumns; ++x) {
        const int floor = out.floor[static_cast<size_t>(x)];
        const unsigned fixed = out.fixed[static_cast<size_t>(x)];
        auto& landing = out.landing[static_cast<size_t>(x)];
        int& firstFall = out.firstFall[static_cast<size_t>(x)];
        firstFall = kRows;
        int write = floor;
        for (int y = 0; y < kRows; ++y) {
            landing[static_cast<size_t>(y)] = static_cast<uint8_t>(y < floor ? floor : write);
            if (y < floor) continue;
            if ((fixed >> y) & 1u) {
                write = y + 1;
                continue;
            }
            if (out.kinds[static_cast<size_t>(P(x, y))] < 0) continue;
            if (write < y && firstFall == kRows) firstFall = y;  // the landings above are never asked for
            ++write;
        }
    }
}

SwapWorth Evaluate(const BoardView& b, const Swap& s) {
    BoardPlan plan;
    Plan(b, plan);
    return Evaluate(b, plan, s);
}

SwapWorth Evaluate(const BoardView& b, const BoardPlan& plan, const Swap& s) {
    SwapWorth w;
    const int x2 = s.x + s.dx, y2 = s.y + s.dy;
    if (!BoardView::Inside(s.x, s.y) || !BoardView::Inside(x2, y2)) return w;
    const Cell& p = b.at(s.x, s.y);
    const Cell& q = b.at(x2, y2);
    if (!p.movable || !q.movable) return w;
    if (std::abs(s.dx) + std::abs(s.dy) != 1) return w;  // not a neighbour: no swipe swaps them

    // The bomb against an ordinary figure clears that figure's colour, no move used.
    if (p.almaze != q.almaze) {
        int kind = p.almaze ? q.kind : p.kind;
        for (const Cell& c : b.cells)
            if (c.kind == kind && !c.almaze) ++w.matched;
        w.value = w.matched * 20;
        return w;
    }

    const int pa = P(s.x, s.y), pb = P(x2, y2);
    // Most swaps make no line (they are swapped back): find those first.
    const int ka = plan.kinds[static_cast<size_t>(pa)], kb = plan.kinds[static_cast<size_t>(pb)];
    const int toB = s.dx == 1 ? 0 : s.dx == -1 ? 1 : s.dy == 1 ? 2 : 3;
    if (ka != kb ? !LineAfterSwap(plan, pa, kb, toB ^ 1) && !LineAfterSwap(plan, pb, ka, toB)
                 : SwapLines(plan, pa, pb, nullptr) == 0)
        return w;
    Marks m;
    const int longest = SwapLines(plan, pa, pb, &m);
    Grid k = plan.kinds;
    std::swap(k[static_cast<size_t>(pa)], k[static_cast<size_t>(pb)]);
    const Weights& wt = b.scoreToWin ? kScoreLevel : kTargetLevel;
    std::array<int, kKinds> need{};
    if (!b.scoreToWin) need = b.need;
    std::array<bool, kColumns * kRows> boxes{};
    // Each removed figure; every count below is a sum, so the order is free.
    for (int n = 0; n < m.count; ++n) {
        const int i = m.list[static_cast<size_t>(n)];
        const int x = i % kStride - 1, y = i / kStride - 1;
        ++w.matched;
        int kind = k[static_cast<size_t>(i)];
        const Cell& c = b.at(x, y);
        if (kind >= 0 && kind < kKinds && need[static_cast<size_t>(kind)] > 0) {
            --need[static_cast<size_t>(kind)];
            w.value += wt.perTarget;
            ++w.credits;
        }
        if (c.grid && !c.chained) {
            w.value += wt.perGridCell;
            if (need[KindNumber(FigureKind::Grid)] > 0) {
                --need[KindNumber(FigureKind::Grid)];
                w.value += wt.perTarget;
                ++w.credits;
            }
        }
        if (c.special) w.value += wt.fireSpecial;
        if (c.chained) w.value += wt.perChain;
        const int d[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (auto& o : d) {
            int bx = x + o[0], by = y + o[1];
            if (!BoardView::Inside(bx, by) || !b.at(bx, by).box) continue;
            bool& broken = boxes[static_cast<size_t>(by * kColumns + bx)];
            if (broken) continue;
            broken = true;
            w.value += wt.perBoxBroken;
            if (need[KindNumber(FigureKind::Box)] > 0) {
                --need[KindNumber(FigureKind::Box)];
                w.value += wt.perTarget;
                ++w.credits;
            }
        }
    }
    if (w.matched == 0) return w;
    w.value += w.matched * wt.perFigure;
    if (longest >= 5) w.value += wt.lineOfFive;

    // Rings come down toward the floor for every figure removed below them.
    if (!b.scoreToWin && b.rings > 0)
        for (int r = 0; r < plan.ringCount; ++r) {
            const int x = plan.rings[static_cast<size_t>(r)] % kColumns,
                      y = plan.rings[static_cast<size_t>(r)] / kColumns;
            for (int below = 0; below < y; ++below)
                if (m.on[static_cast<size_t>(P(x, below))]) w.value += wt.perRingStep;
        }

    // One step of cascade: the lines the fallen figures make. Only the cells
    // that moved can be in a new line: in each column, from its lowest gap up.
    std::array<unsigned, kColumns> removed{};
    for (int n = 0; n < m.count; ++n) {
        const int i = m.list[static_cast<size_t>(n)];
        removed[static_cast<size_t>(i % kStride - 1)] |= 1u << (i / kStride - 1);
    }
    std::array<int, kColumns> lowest;
    for (int x = 0; x < kColumns; ++x) {
        const unsigned r = removed[static_cast<size_t>(x)];
        lowest[static_cast<size_t>(x)] = r ? __builtin_ctz(r) : kRows;
        // Below its lowest removed cell and the first figure that would fall
        // anyway nothing moves, unless the swap put a figure where there was
        // none (then the whole column falls).
        int first = std::min(lowest[static_cast<size_t>(x)], plan.firstFall[static_cast<size_t>(x)]);
        if ((ka < 0) != (kb < 0) && (x == s.x || x == x2)) first = 0;
        if (first >= kRows) continue;
        first = std::max(first, plan.floor[static_cast<size_t>(x)]);
        const int write = first < kRows ? plan.landing[static_cast<size_t>(x)][static_cast<size_t>(first)] : first;
        FallColumn(k, plan, r, x, first, write);
    }
    Marks cascade;
    for (int x = 0; x < kColumns; ++x)
        for (int y = lowest[static_cast<size_t>(x)]; y < kRows; ++y)
            if (k[static_cast<size_t>(P(x, y))] >= 0) MarkLines(k, P(x, y), cascade);
    w.value += cascade.count * wt.perCascadeFigure;
    // Lower swaps stir more of the board.
    w.value += kRows - std::min(s.y, y2);
    return w;
}

}  // namespace puzzle::bots
