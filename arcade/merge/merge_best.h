#pragma once
// The two numbers under the board: the highest tile on the board in this game
// and the highest tile ever, kept in the settings store under "MergeBest".
// It only watches the board; the rules know nothing of it.
#include "arcade/merge/two_gm.h"
#include "engine/core/object.h"
#include "engine/render/text.h"

namespace merge {

inline constexpr const char* kBestKey = "MergeBest";

class MergeBest : public engine::Behaviour {
 public:
    engine::Ref<TwoGM> gm;
    engine::Ref<engine::TextLabel> tileTxt;
    engine::Ref<engine::TextLabel> bestTxt;
    int highest = 0;  // value of the highest tile reached in this game
    int best = 0;     // highest tile of all games

    void Start() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(gm);
        FIELD(tileTxt);
        FIELD(bestTxt);
        FIELD(highest);
        FIELD(best);
    }

 private:
    void Show();
};

}  // namespace merge
