#pragma once
// The two numbers under the board: the highest tile on the board in this game
// and the highest tile ever, kept in the settings store under "MergeBest"
// (the kit's RoundBest shows both and raises the best).
// It only watches the board; the rules know nothing of it.
#include "arcade/merge/two_gm.h"
#include "engine/core/object.h"
#include "engine/kit/round_best.h"
#include "engine/render/text.h"

namespace merge {

inline constexpr const char* kBestKey = "MergeBest";

class MergeBest : public engine::kit::RoundBest {
 public:
    engine::Ref<TwoGM> gm;
    engine::Ref<engine::TextLabel>& tileTxt = roundTxt;
    int& highest = round;  // value of the highest tile reached in this game

    MergeBest() : RoundBest({.key = kBestKey}) {}
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(gm);
        FIELD(tileTxt);
        FIELD(bestTxt);
        FIELD(highest);
        FIELD(best);
    }
};

}  // namespace merge
