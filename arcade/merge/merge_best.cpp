/*
 * Scans the whole board after each frame's updates and hands Reach the larger of the stored
 * highest value and the largest tile found.
 */
#include "arcade/merge/merge_best.h"
#include <algorithm>

namespace merge {

void MergeBest::LateUpdate() {
    if (!gm) return;
    int top = highest;
    for (int x = 0; x < TwoGM::kSize; ++x)
        for (int y = 0; y < TwoGM::kSize; ++y)
            if (ChisloTwo* c = gm->At(x, y)) top = std::max(top, c->GetNumber());
    Reach(top);
}

}  // namespace merge
