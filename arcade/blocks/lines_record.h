#pragma once
// The two numbers beside the title: lines cleared in this game and the most
// lines ever cleared in one game, kept in the settings store under
// "BlocksBest" (the kit's RoundBest shows both and raises the best). It only
// watches the board: a row or column counts as cleared
// when all its cells were taken (by squares already on the board or squares
// placed this frame) and all are empty now.
#include <vector>
#include "arcade/blocks/gm_tet.h"
#include "engine/core/object.h"
#include "engine/kit/round_best.h"
#include "engine/render/text.h"

namespace blocks {

inline constexpr const char* kBestKey = "BlocksBest";

class LinesRecord : public engine::kit::RoundBest {
 public:
    engine::Ref<GMTet> gm;
    engine::Ref<engine::TextLabel>& linesTxt = roundTxt;
    int& lines = round;  // rows and columns cleared in this game

    LinesRecord() : RoundBest({.key = kBestKey}) {}
    void Start() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(gm);
        FIELD(linesTxt);
        FIELD(bestTxt);
        FIELD(lines);
        FIELD(best);
    }

 private:
    using Grid = bool[GMTet::kSize][GMTet::kSize];
    Grid had_ = {};                             // taken at the end of the last frame
    std::vector<engine::Ref<BoxTet>> waiting_;  // squares of the pieces not yet placed
    int Cleared(const Grid& taken) const;
    void Remember();
};

}  // namespace blocks
