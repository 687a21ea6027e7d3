#include "puzzle/invariants.h"
#include <set>
#include "engine/invariants.h"
#include "engine/object.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {
namespace {
// Moves never go below 0 and the score never falls within one level.
class MovesAndScore : public engine::Invariant {
 public:
    std::string Check() override {
        GlobalM* g = engine::FindObjectOfType<GlobalM>(true);
        if (g != last_) {
            last_ = g;
            score_ = g ? g->score : 0;
            return "";
        }
        if (!g) return "";
        if (g->moves < 0) return std::to_string(g->moves) + " moves left";
        int before = score_;
        score_ = g->score;
        if (g->score < before) return "the score fell from " + std::to_string(before) + " to " + std::to_string(g->score);
        return "";
    }

 private:
    const GlobalM* last_ = nullptr;
    int score_ = 0;
};

// The board controller lists each figure once, and no more figures than the
// board and the spawn slots hold.
std::string FiguresListedOnce() {
    for (MatchGM* m : engine::FindObjectsOfType<MatchGM>(true)) {
        std::set<const engine::Object*> seen;
        for (auto& f : m->figursList) {
            if (!f) continue;
            if (!seen.insert(f.get()).second) return "a figure listed twice";
        }
        if (seen.size() > 8 * 8 + 8) return std::to_string(seen.size()) + " figures for 64 cells and 8 spawn slots";
    }
    return "";
}
}  // namespace

void RegisterInvariants() {
    engine::RegisterInvariant("puzzle", "moves and score", [] { return std::make_unique<MovesAndScore>(); });
    engine::RegisterCheck("puzzle", "figures listed once", FiguresListedOnce);
}

}  // namespace puzzle
