#include "puzzle/bots/swaps.h"
#include <algorithm>
#include <array>

namespace puzzle::bots {
namespace {

constexpr int kStride = BoardPlan::kStride;
constexpr int kBorder = -2;  // a kind no cell has: lines stop at the board's edge
using Grid = decltype(BoardPlan::kinds);

constexpr int kBoxKind = 6;
// Weights of a greedy player's preferences.
constexpr int kPerFigure = 10;
constexpr int kPerTarget = 40;
constexpr int kPerRingStep = 25;
constexpr int kLineOfFive = 120;
constexpr int kLineOfFour = 20;
constexpr int kFireSpecial = 60;
constexpr int kPerCascadeFigure = 15;
constexpr int kPerBoxBroken = 8;

// Index of cell (x, y) in a Grid.
int P(int x, int y) { return (y + 1) * kStride + x + 1; }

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

// Whether swapping cells `pa` and `pb` makes a line, without playing it.
bool MakesLine(const Grid& k, int pa, int pb) {
    const int ka = k[static_cast<size_t>(pa)], kb = k[static_cast<size_t>(pb)];
    auto kindAt = [&](int j) { return j == pa ? kb : j == pb ? ka : k[static_cast<size_t>(j)]; };
    auto lineThrough = [&](int i, int kind) {
        if (!Lines(kind)) return false;
        for (int step : {1, kStride}) {
            int len = 1;
            for (int j = i - step; kindAt(j) == kind; j -= step) ++len;
            for (int j = i + step; kindAt(j) == kind; j += step) ++len;
            if (len >= 3) return true;
        }
        return false;
    };
    return lineThrough(pa, kb) || lineThrough(pb, ka);
}

// Figures above the removed cells fall down column `x` until something that
// does not move (a box, a chained figure) holds them up.
void FallColumn(Grid& k, const BoardView& b, const Marks& removed, int x) {
    for (int y = 0; y < kRows; ++y)
        if (removed.on[static_cast<size_t>(P(x, y))]) k[static_cast<size_t>(P(x, y))] = -1;
    // A raised floor leaves the lowest cells of its column empty.
    int write = 0;
    while (write < kRows && b.at(x, write).kind < 0) ++write;
    for (int y = write; y < kRows; ++y) {
        const Cell& c = b.at(x, y);
        if (!c.movable && c.kind >= 0 && !removed.on[static_cast<size_t>(P(x, y))]) {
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
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const Cell& c = b.at(x, y);
            out.kinds[static_cast<size_t>(P(x, y))] = c.kind;
            if (c.ring) out.rings[static_cast<size_t>(out.ringCount++)] = y * kColumns + x;
        }
    // A column is settled when letting it fall with nothing removed moves nothing.
    const Marks none{};
    for (int x = 0; x < kColumns; ++x) {
        Grid column = out.kinds;
        FallColumn(column, b, none, x);
        bool same = true;
        for (int y = 0; y < kRows && same; ++y)
            same = column[static_cast<size_t>(P(x, y))] == out.kinds[static_cast<size_t>(P(x, y))];
        out.settled[static_cast<size_t>(x)] = same;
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

    // The bomb against an ordinary figure clears that figure's colour, no move used.
    if (p.almaze != q.almaze) {
        int kind = p.almaze ? q.kind : p.kind;
        for (const Cell& c : b.cells)
            if (c.kind == kind && !c.almaze) ++w.matched;
        w.value = w.matched * kPerFigure * 2;
        return w;
    }

    const int pa = P(s.x, s.y), pb = P(x2, y2);
    if (!MakesLine(plan.kinds, pa, pb)) return w;  // most swaps: no line, swapped back
    Grid k = plan.kinds;
    std::swap(k[static_cast<size_t>(pa)], k[static_cast<size_t>(pb)]);
    Marks m;
    int longest = std::max(MarkLines(k, pa, m), MarkLines(k, pb, m));
    if (longest == 0) return w;
    std::array<int, kKinds> need = b.need;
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
            w.value += kPerTarget;
        }
        if (c.grid && !c.chained && need[5] > 0) {
            --need[5];
            w.value += kPerTarget;
        }
        if (c.special) w.value += kFireSpecial;
        if (c.chained) w.value += kPerFigure;
        const int d[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (auto& o : d) {
            int bx = x + o[0], by = y + o[1];
            if (!BoardView::Inside(bx, by) || !b.at(bx, by).box) continue;
            bool& broken = boxes[static_cast<size_t>(by * kColumns + bx)];
            if (broken) continue;
            broken = true;
            w.value += kPerBoxBroken;
            if (need[6] > 0) {
                --need[6];
                w.value += kPerTarget;
            }
        }
    }
    if (w.matched == 0) return w;
    w.value += w.matched * kPerFigure;
    if (longest >= 5) w.value += kLineOfFive;
    else if (longest == 4) w.value += kLineOfFour;

    // Rings come down toward the floor for every figure removed below them.
    if (b.rings > 0)
        for (int r = 0; r < plan.ringCount; ++r) {
            const int x = plan.rings[static_cast<size_t>(r)] % kColumns, y = plan.rings[static_cast<size_t>(r)] / kColumns;
            for (int below = 0; below < y; ++below)
                if (m.on[static_cast<size_t>(P(x, below))]) w.value += kPerRingStep;
        }

    // One step of cascade: the lines the fallen figures make. Only the cells
    // that moved can be in a new line: in each column, from its lowest gap up.
    std::array<int, kColumns> lowest;
    lowest.fill(kRows);
    for (int n = 0; n < m.count; ++n) {
        const int i = m.list[static_cast<size_t>(n)];
        int& low = lowest[static_cast<size_t>(i % kStride - 1)];
        low = std::min(low, i / kStride - 1);
    }
    // A settled column that lost nothing and holds neither swapped figure
    // stays as it is.
    for (int x = 0; x < kColumns; ++x)
        if (!plan.settled[static_cast<size_t>(x)] || lowest[static_cast<size_t>(x)] < kRows || x == s.x || x == x2)
            FallColumn(k, b, m, x);
    Marks cascade;
    for (int x = 0; x < kColumns; ++x)
        for (int y = lowest[static_cast<size_t>(x)]; y < kRows; ++y)
            if (k[static_cast<size_t>(P(x, y))] >= 0) MarkLines(k, P(x, y), cascade);
    w.value += cascade.count * kPerCascadeFigure;
    // Lower swaps stir more of the board.
    w.value += kRows - std::min(s.y, y2);
    return w;
}

}  // namespace puzzle::bots
