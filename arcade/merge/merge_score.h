#pragma once
// The round's score and its end, watched from outside the rules. A merge
// scores the value it makes (2 + 2 into 4 scores 4; a chain in one sweep
// scores each step). The round is over when no sweep can change the board any
// more (full, no equal neighbours): after a short look at the locked board
// the end card comes in and the board takes no more drags. The best score is
// kept in the settings store under "MergeScoreBest".
#include <utility>
#include <vector>
#include "arcade/merge/two_gm.h"
#include "engine/core/object.h"
#include "engine/kit/best_value.h"
#include "engine/kit/end_card.h"
#include "engine/render/text.h"

namespace merge {

inline constexpr const char* kScoreBestKey = "MergeScoreBest";

class MergeScore : public engine::Behaviour {
 public:
    engine::Ref<TwoGM> gm;
    engine::Ref<engine::TextLabel> scoreTxt;
    engine::Ref<engine::TextLabel> bestTxt;
    engine::Ref<engine::kit::EndCard> endCard;
    int score = 0;
    bool over = false;         // the board is locked
    float endDelay = 0.9f;     // seconds between the lock and the card
    int highestTile = 0;       // for the card's line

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
    int best() const { return best_.value(); }

 private:
    engine::kit::BestValue best_{kScoreBestKey};
    // Each tile's exponent last frame (Refs: a new tile may take a destroyed one's address).
    std::vector<std::pair<engine::Ref<ChisloTwo>, int>> seen_;
    float overFor_ = 0;
    bool cardShown_ = false;
    void Show();
    void Count();
};

}  // namespace merge
