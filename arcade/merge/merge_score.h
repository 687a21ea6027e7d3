#pragma once
// The round's score and its end, watched from outside the rules. A merge
// scores the value it makes (2 + 2 into 4 scores 4; a chain in one sweep
// scores each step). Merges are not seen one by one, so the score is worked
// out from the board: a tile of 2^n built from 2s has scored (n - 1) * 2^n
// on its way, whatever the order of its merges, so each frame's merges
// scored what the tiles' worth rose by, less the worth of new tiles (a new
// 4 has scored nothing). Tiles taken off other than by merging (the sum of
// the values falls) score nothing. The round is over when no sweep can change the board any
// more (full, no equal neighbours): after a short look at the locked board
// the end card comes in and the board takes no more drags. The best score is
// kept in the settings store under "MergeScoreBest" (the kit's RoundBest shows
// the score and the best and raises the best).
#include <vector>
#include "arcade/merge/two_gm.h"
#include "engine/core/object.h"
#include "engine/kit/end_card.h"
#include "engine/kit/round_best.h"
#include "engine/render/text.h"

namespace merge {

inline constexpr const char* kScoreBestKey = "MergeScoreBest";

class MergeScore : public engine::kit::RoundBest {
 public:
    engine::Ref<TwoGM> gm;
    engine::Ref<engine::TextLabel>& scoreTxt = roundTxt;
    engine::Ref<engine::kit::EndCard> endCard;
    int& score = round;
    bool over = false;      // the board is locked
    float endDelay = 0.9f;  // seconds between the lock and the card
    int highestTile = 0;    // for the card's line

    MergeScore() : RoundBest({.key = kScoreBestKey}) {}
    void Start() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(gm);
        FIELD(scoreTxt);
        FIELD(bestTxt);
        FIELD(endCard);
        FIELD(score);
        FIELD(over);
        FIELD(endDelay);
        FIELD(highestTile);
    }

 private:
    // The tiles seen last frame (Refs: a new tile may take a destroyed one's address).
    std::vector<engine::Ref<ChisloTwo>> seen_;
    long long worth_ = 0, sum_ = 0;  // last frame: the tiles' worth and the sum of their values
    float overFor_ = 0;
    bool cardShown_ = false;
    int Count();  // what this frame's merges scored
};

}  // namespace merge
