/*
 * Tries each swap of neighbouring cells on a scratch board, marks the lines that result, and
 * undoes the swap before the next try. The best move so far is replaced only by one with a higher
 * count.
 */
#include "jewel/hint_move.h"
#include <utility>

namespace jewel {

namespace {
bool Matches(const HintCell& s, const HintCell& t) { return s.kind == t.kind || s.joker || t.joker; }

// Marks every cell on a line of three or more; returns how many are marked.
int MarkLines(const HintBoard& c, std::vector<std::vector<char>>& marked) {
    // The height is taken from the first column, so all columns must be equally long.
    const int w = static_cast<int>(c.size()), h = w ? static_cast<int>(c[0].size()) : 0;
    int n = 0;
    auto mark = [&](int x, int y) {
        // A cell shared by a row and a column counts once: two crossing lines of three give 5, not
        // 6.
        if (!marked[x][y]) ++n;
        marked[x][y] = 1;
    };
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const HintCell& s = c[x][y];
            if (s.kind < 0) continue;
            // k counts the matches after the first cell, so k of 2 means a line of three.
            int k = 0;
            while (y + k + 1 < h && c[x][y + k + 1].kind >= 0 && Matches(s, c[x][y + k + 1])) ++k;
            if (k >= 2)
                for (int i = 0; i <= k; ++i) mark(x, y + i);
            k = 0;
            while (x + k + 1 < w && c[x + k + 1][y].kind >= 0 && Matches(s, c[x + k + 1][y])) ++k;
            if (k >= 2)
                for (int i = 0; i <= k; ++i) mark(x + i, y);
        }
    return n;
}
}  // namespace

std::optional<HintMove> FindHintMove(const HintBoard& cells) {
    const int w = static_cast<int>(cells.size()), h = w ? static_cast<int>(cells[0].size()) : 0;
    HintBoard b = cells;
    std::vector<std::vector<char>> marked(w, std::vector<char>(h, 0));
    std::optional<HintMove> best;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Looking only right and up visits each pair once.
            const int to[2][2] = {{x + 1, y}, {x, y + 1}};
            for (auto& t : to) {
                const int nx = t[0], ny = t[1];
                if (nx >= w || ny >= h) continue;
                const HintCell &a = cells[x][y], &o = cells[nx][ny];
                if (!a.swappable || !o.swappable || (a.kind == o.kind && a.joker == o.joker)) continue;
                std::swap(b[x][y], b[nx][ny]);
                // MarkLines only adds marks, so those of the previous try must go first.
                for (auto& col : marked) std::fill(col.begin(), col.end(), 0);
                const int n = MarkLines(b, marked);
                std::swap(b[x][y], b[nx][ny]);
                // The swap must make the line: one of the two gems is on it.
                if (!(marked[x][y] || marked[nx][ny])) continue;
                // The strict comparison keeps the earliest move on a tie.
                if (!best || n > best->removed) best = HintMove{x, y, nx, ny, n};
            }
        }
    return best;
}

}  // namespace jewel
