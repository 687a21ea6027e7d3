#include "arcade/merge/merge_score.h"
#include <fmt/format.h>
#include <algorithm>
#include "engine/core/time.h"

namespace merge {

using namespace engine;

void MergeScore::Start() {
    RoundBest::Start();
    Count();  // the opening tiles score nothing
}

namespace {
// What a tile of 2^n built from 2s has scored: (n - 1) * 2^n.
long long Worth(const ChisloTwo& c) {
    int n = std::clamp(c.num, 1, 30);
    return static_cast<long long>(n - 1) << n;
}
}  // namespace

int MergeScore::Count() {
    if (!gm) return 0;
    std::vector<Ref<ChisloTwo>> now;
    long long worth = 0, sum = 0, newWorth = 0, newSum = 0;
    for (int x = 0; x < TwoGM::kSize; ++x)
        for (int y = 0; y < TwoGM::kSize; ++y) {
            ChisloTwo* c = gm->At(x, y);
            if (!c) continue;
            now.emplace_back(c);
            worth += Worth(*c);
            sum += c->GetNumber();
            highestTile = std::max(highestTile, c->GetNumber());
            bool seen = std::any_of(seen_.begin(), seen_.end(), [c](const Ref<ChisloTwo>& s) { return s.get() == c; });
            if (!seen) {
                newWorth += Worth(*c);
                newSum += c->GetNumber();
            }
        }
    // Merging keeps the sum; new tiles add theirs. Anything else took tiles away.
    int scored = 0;
    if (!seen_.empty() && sum == sum_ + newSum) scored = static_cast<int>(std::max(0LL, worth - worth_ - newWorth));
    seen_ = std::move(now);
    worth_ = worth;
    sum_ = sum;
    return scored;
}

void MergeScore::LateUpdate() {
    if (!gm) return;
    Reach(score + Count());
    if (!over && gm->TestLose()) {
        over = true;
        gm->SetEnabled(false);  // the locked board takes no more drags
    }
    if (!over || cardShown_) return;
    overFor_ += Time::deltaTime();
    if (overFor_ < endDelay || !endCard) return;
    cardShown_ = true;
    endCard->Show({.title = "NO MOVES LEFT",
                   .detail = fmt::format("The board is full, no pair left to merge.\nHighest tile: {0}", highestTile),
                   .score = std::to_string(score),
                   .best = std::to_string(best),
                   .newBest = newBest()});
}

}  // namespace merge
