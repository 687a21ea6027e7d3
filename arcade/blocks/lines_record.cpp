/*
 * Counts cleared lines by comparing the board with its state a frame earlier. Remember stores the
 * taken cells and the squares still in pieces; the next LateUpdate adds those placed since, lets
 * Cleared count the lines that were full and are now empty, and passes the new total to Reach.
 */
#include "arcade/blocks/lines_record.h"

namespace blocks {

using namespace engine;

void LinesRecord::Start() {
    RoundBest::Start();
    Remember();
}

void LinesRecord::LateUpdate() {
    if (!gm) return;
    Grid taken;
    for (int x = 0; x < GMTet::kSize; ++x)
        for (int y = 0; y < GMTet::kSize; ++y) taken[x][y] = had_[x][y] || gm->At(x, y);
    // Squares placed this frame may already be gone again with the lines they filled.
    for (auto& b : waiting_)
        if (b && b->inside && GMTet::OnBoard(b->pos)) taken[b->pos.x][b->pos.y] = true;
    Reach(lines + Cleared(taken));
    Remember();
}

int LinesRecord::Cleared(const Grid& taken) const {
    int n = 0;
    // Each i checks row i and column i together. The bools add up as 0 or 1, so a row and a column
    // cleared in the same frame count 2.
    for (int i = 0; i < GMTet::kSize; ++i) {
        bool rowFull = true, rowGone = true, colFull = true, colGone = true;
        for (int j = 0; j < GMTet::kSize; ++j) {
            rowFull = rowFull && taken[j][i];
            rowGone = rowGone && !gm->At(j, i);
            colFull = colFull && taken[i][j];
            colGone = colGone && !gm->At(i, j);
        }
        n += (rowFull && rowGone) + (colFull && colGone);
    }
    return n;
}

void LinesRecord::Remember() {
    for (int x = 0; x < GMTet::kSize; ++x)
        for (int y = 0; y < GMTet::kSize; ++y) had_[x][y] = gm && gm->At(x, y);
    // Collected before any drop of the next frame, since placed squares leave their piece.
    waiting_.clear();
    for (FigureTet* f : FindObjectsOfType<FigureTet>())
        for (auto& b : f->boxes)
            if (b && !b->inside) waiting_.push_back(b);
}

}  // namespace blocks
