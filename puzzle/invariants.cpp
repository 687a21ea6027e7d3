#include "puzzle/invariants.h"
#include <map>
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "puzzle/figure_m.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {
namespace {
// Moves never go below 0 and the score never falls within one level.
class MovesAndScore : public engine::Invariant {
 public:
    std::string Check() override {
        GlobalM* g = engine::FindObjectOfType<GlobalM>(true);
        if (g != last_.get()) {
            last_ = g;
            score_ = g ? g->score : 0;
            return "";
        }
        if (!g) return "";
        if (g->moves < 0) return std::to_string(g->moves) + " moves left";
        int before = score_;
        score_ = g->score;
        if (g->score < before)
            return "the score fell from " + std::to_string(before) + " to " + std::to_string(g->score);
        return "";
    }

 private:
    engine::Ref<GlobalM> last_;  // a Ref: a new object may take a destroyed one's address
    int score_ = 0;
};

// The board list holds a figure at most twice (a spawned figure is added
// twice by the rules; removal takes one entry, the match test the other), and
// no more figures than the board, the incoming row and the spawn points hold
// (while a shuffle or a refill is under way figures are in flight between them).
std::string FiguresListed() {
    for (MatchGM* m : engine::FindObjectsOfType<MatchGM>(true)) {
        std::map<const engine::Object*, int> seen;
        for (auto& f : m->figursList)
            if (f && ++seen[f.get()] > 2) return "a figure listed three times";
        if (seen.size() > 8 * 8 + 8 + 8)
            return std::to_string(seen.size()) + " figures for 64 cells, 8 incoming and 8 at the spawn points";
    }
    return "";
}
// Once the board has settled no figure stands above the spawn points: new
// figures fall into the board within moments, so one still up there five
// seconds later is stuck on top of a full column.
class NothingAboveTheBoard : public engine::Invariant {
 public:
    std::string Check() override {
        GlobalM* g = engine::FindObjectOfType<GlobalM>(true);
        if (!g || g->creUps.empty() || !g->creUps[0]) {
            frames_ = 0;
            return "";
        }
        float top = g->creUps[0]->position().y + 0.5f;
        int above = 0;
        for (FigureM* f : engine::FindObjectsOfType<FigureM>())
            if (f->gameObject()->position().y > top) ++above;
        frames_ = above > 0 ? frames_ + 1 : 0;
        if (frames_ > kSettleFrames)
            return std::to_string(above) + " figures above the spawn points for " + std::to_string(frames_) + " frames";
        return "";
    }

 private:
    static constexpr int kSettleFrames = 300;
    int frames_ = 0;
};
}  // namespace

void RegisterInvariants() {
    engine::RegisterInvariant("puzzle", "nothing above the board",
                              [] { return std::make_unique<NothingAboveTheBoard>(); });
    engine::RegisterInvariant("puzzle", "moves and score", [] { return std::make_unique<MovesAndScore>(); });
    engine::RegisterCheck("puzzle", "figures on the board list", FiguresListed);
    engine::RegisterInvariant("puzzle", "stored stars, wins and scores never fall", [] {
        return std::make_unique<engine::StoredBestsNeverFall>(std::vector<std::string>{"Stars", "Win", "Score"});
    });
}

}  // namespace puzzle
