#include "arcade/merge/merge_best.h"
#include <algorithm>
#include "engine/core/settings.h"

namespace merge {

using namespace engine;

void MergeBest::Start() {
    best = std::max(0, Settings().GetInt(kBestKey));
    Show();
}

void MergeBest::LateUpdate() {
    if (!gm) return;
    int top = highest;
    for (int x = 0; x < TwoGM::kSize; ++x)
        for (int y = 0; y < TwoGM::kSize; ++y)
            if (ChisloTwo* c = gm->At(x, y)) top = std::max(top, c->GetNumber());
    if (top == highest) return;
    highest = top;
    if (highest > best) {
        best = highest;
        Settings().RaiseInt(kBestKey, best);  // another program's higher best stays
    }
    Show();
}

void MergeBest::Show() {
    if (tileTxt) tileTxt->text = std::to_string(highest);
    if (bestTxt) bestTxt->text = std::to_string(best);
}

}  // namespace merge
