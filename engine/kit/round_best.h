#pragma once
// A round's value beside the best of all rounds, the pair a game shows as two
// labels ("HEIGHT  3 m" and "BEST  9 m"). The best is kept in the settings
// store under the game's key (see BestValue): read when the round starts,
// raised as the round's value passes it, never lowered. The round's value
// only rises. A game derives from it and says, whenever it knows, what its
// value now is:
//
//     class HeightScore : public kit::RoundBest {
//         HeightScore() : RoundBest({.key = "AsteroidsBest", .roundText = "HEIGHT  {0} m", .bestText = "BEST  {0} m"}) {}
//         void Update() override { Reach(ClimbedSoFar()); }
//     };
//
// The end card asks newBest() for its mark.
#include <string>
#include "engine/core/object.h"
#include "engine/kit/best_value.h"
#include "engine/render/text.h"

namespace engine::kit {

struct RoundBestDef {
    std::string key;                // the settings key of the best
    std::string roundText = "{0}";  // the round's label, {0} the value
    std::string bestText = "{0}";   // the best's label, {0} the value
};

class RoundBest : public Behaviour {
 public:
    Ref<TextLabel> roundTxt;  // shows the round's value
    Ref<TextLabel> bestTxt;   // shows the best
    int round = 0;            // this round's value so far
    int best = 0;             // the best of all rounds, this one included

    explicit RoundBest(RoundBestDef d);
    // Reads the stored best and shows both labels. A game that overrides it calls it first.
    void Start() override;
    // This round set the best (it passed the best stored when it began).
    bool newBest() const { return store_.beaten(); }
    const RoundBestDef& def() const { return def_; }
    void Visit(Inspector& v) override {
        FIELD(roundTxt);
        FIELD(bestTxt);
        FIELD(round);
        FIELD(best);
    }

 protected:
    // The round's value is now `value`: a higher one is kept, shown and
    // offered as the best; a lower one changes nothing.
    void Reach(int value);
    void Show();

 private:
    RoundBestDef def_;
    BestValue store_;
};

}  // namespace engine::kit
