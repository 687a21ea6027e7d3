#include "puzzle/bots/swaps.h"
#include <algorithm>
#include <array>

namespace puzzle::bots {
namespace {

using Marks = std::array<bool, kColumns * kRows>;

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

size_t At(int x, int y) { return static_cast<size_t>(y * kColumns + x); }

// Kinds that can stand in a line: boxes never do.
bool Lines(int k) { return k >= 0 && k != kBoxKind; }

int Run(const Kinds& k, int x, int y, int dx, int dy) {
    int kind = k[At(x, y)], n = 0;
    for (int i = x + dx, j = y + dy; BoardView::Inside(i, j) && k[At(i, j)] == kind; i += dx, j += dy) ++n;
    return n;
}

// Marks the lines of three or more through (x, y); returns the longest line.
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

// Figures above the removed cells fall down their column until something
// that does not move (a box, a chained figure) holds them up.
void Fall(Kinds& k, const BoardView& b, const Marks& removed) {
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            if (!removed[At(x, y)]) continue;
            k[At(x, y)] = -1;
        }
        // A raised floor leaves the lowest cells of its column empty.
        int write = 0;
        while (write < kRows && b.at(x, write).kind < 0) ++write;
        for (int y = write; y < kRows; ++y) {
            const Cell& c = b.at(x, y);
            if (!c.movable && c.kind >= 0 && !removed[At(x, y)]) {
                write = y + 1;  // a fixed figure: what is above it lands on it
                continue;
            }
            if (k[At(x, y)] < 0) continue;
            if (write < y) {
                k[At(x, write)] = k[At(x, y)];
                k[At(x, y)] = -1;
            }
            ++write;
        }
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

void KindsOf(const BoardView& b, Kinds& out) {
    for (size_t i = 0; i < out.size(); ++i) out[i] = b.cells[i].kind;
}

SwapWorth Evaluate(const BoardView& b, const Swap& s) {
    Kinds k;
    KindsOf(b, k);
    return Evaluate(b, k, s);
}

SwapWorth Evaluate(const BoardView& b, const Kinds& kinds, const Swap& s) {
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

    Kinds k = kinds;
    std::swap(k[At(s.x, s.y)], k[At(x2, y2)]);
    Marks m{};
    int longest = std::max(MarkLines(k, s.x, s.y, m), MarkLines(k, x2, y2, m));
    if (longest == 0) return w;  // most swaps: no line, swapped back
    std::array<int, kKinds> need = b.need;
    Marks boxes{};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            if (!m[At(x, y)]) continue;
            ++w.matched;
            int kind = k[At(x, y)];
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
                if (BoardView::Inside(bx, by) && b.at(bx, by).box && !boxes[At(bx, by)]) {
                    boxes[At(bx, by)] = true;
                    w.value += kPerBoxBroken;
                    if (need[6] > 0) {
                        --need[6];
                        w.value += kPerTarget;
                    }
                }
            }
        }
    if (w.matched == 0) return w;
    w.value += w.matched * kPerFigure;
    if (longest >= 5) w.value += kLineOfFive;
    else if (longest == 4) w.value += kLineOfFour;

    // Rings come down toward the floor for every figure removed below them.
    if (b.rings > 0)
        for (int x = 0; x < kColumns; ++x)
            for (int y = 0; y < kRows; ++y) {
                if (!b.at(x, y).ring) continue;
                for (int below = 0; below < y; ++below)
                    if (m[At(x, below)]) w.value += kPerRingStep;
            }

    // One step of cascade: the lines the fallen figures make. Only the cells
    // that moved can be in a new line: in each column, from its lowest gap up.
    std::array<int, kColumns> lowest;
    lowest.fill(kRows);
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows && lowest[static_cast<size_t>(x)] == kRows; ++y)
            if (m[At(x, y)]) lowest[static_cast<size_t>(x)] = y;
    Fall(k, b, m);
    Marks cascade{};
    for (int x = 0; x < kColumns; ++x)
        for (int y = lowest[static_cast<size_t>(x)]; y < kRows; ++y)
            if (k[At(x, y)] >= 0) MarkLines(k, x, y, cascade);
    for (bool c : cascade)
        if (c) w.value += kPerCascadeFigure;
    // Lower swaps stir more of the board.
    w.value += kRows - std::min(s.y, y2);
    return w;
}

}  // namespace puzzle::bots
