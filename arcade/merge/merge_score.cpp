#include "arcade/merge/merge_score.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/core/time.h"

namespace merge {

using namespace engine;

void MergeScore::Start() {
    best_.Load();
    Count();  // the opening tiles score nothing
    score = 0;
    Show();
}

// Tiles whose exponent rose since last frame merged: each step up scores the
// value it reached. New tiles score nothing.
void MergeScore::Count() {
    if (!gm) return;
    std::vector<std::pair<Ref<ChisloTwo>, int>> now;
    for (int x = 0; x < TwoGM::kSize; ++x)
        for (int y = 0; y < TwoGM::kSize; ++y) {
            ChisloTwo* c = gm->At(x, y);
            if (!c) continue;
            now.emplace_back(c, c->num);
            highestTile = std::max(highestTile, c->GetNumber());
            auto was = std::find_if(seen_.begin(), seen_.end(), [c](const auto& s) { return s.first.get() == c; });
            if (was == seen_.end()) continue;
            for (int n = was->second + 1; n <= c->num && n <= 30; ++n) score += 1 << n;
        }
    seen_ = std::move(now);
}

void MergeScore::LateUpdate() {
    if (!gm) return;
    int before = score;
    Count();
    if (score != before) {
        best_.Offer(score);
        Show();
    }
    if (!over && gm->TestLose()) {
        over = true;
        gm->SetEnabled(false);  // the locked board takes no more drags
    }
    if (!over || cardShown_) return;
    overFor_ += Time::deltaTime();
    if (overFor_ < endDelay || !endCard) return;
    cardShown_ = true;
    endCard->Show({.title = "NO MOVES LEFT",
                   .detail = fmt::format("The board is full, with no pair left to merge.\nHighest tile: {0}",
                                         highestTile),
                   .score = std::to_string(score),
                   .best = std::to_string(best_.value()),
                   .newBest = best_.beaten()});
}

void MergeScore::Show() {
    if (scoreTxt) scoreTxt->text = std::to_string(score);
    if (bestTxt) bestTxt->text = std::to_string(best_.value());
}

}  // namespace merge
