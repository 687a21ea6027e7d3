#include "arcade/merge/invariants.h"
#include <set>
#include "arcade/merge/chislo_two.h"
#include "arcade/merge/two_gm.h"
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace merge {
namespace {
// Every tile a power of two (an exponent 1..30) on its own cell, where the
// board says it is.
std::string TilesOnTheirCells() {
    for (TwoGM* gm : engine::FindObjectsOfType<TwoGM>(true)) {
        std::set<const ChisloTwo*> seen;
        for (int x = 0; x < static_cast<int>(gm->chislos.size()); ++x)
            for (int y = 0; y < static_cast<int>(gm->chislos[x].size()); ++y) {
                ChisloTwo* t = gm->chislos[x][y].get();
                if (!t) continue;
                if (t->num < 1 || t->num > 30) return "a tile of 2^" + std::to_string(t->num);
                if (!seen.insert(t).second) return "one tile on two cells";
                if (t->pos.x != x || t->pos.y != y)
                    return "the tile on cell " + std::to_string(x) + "," + std::to_string(y) + " thinks it is on " +
                           std::to_string(t->pos.x) + "," + std::to_string(t->pos.y);
            }
    }
    return "";
}

// Merging keeps the sum of the board; only a new tile (2 or 4, at most one a
// sweep) adds to it.
class SumRisesBySpawns : public engine::Invariant {
 public:
    std::string Check() override {
        TwoGM* gm = engine::FindObjectOfType<TwoGM>(true);
        if (!gm) {
            last_ = nullptr;
            return "";
        }
        long long sum = 0;
        for (auto& col : gm->chislos)
            for (auto& t : col)
                if (t) sum += t->GetNumber();
        bool same = gm == last_.get();
        long long before = sum_;
        last_ = gm;
        sum_ = sum;
        if (!same) return "";
        long long d = sum - before;
        if (d != 0 && d != 2 && d != 4)
            return "the sum went from " + std::to_string(before) + " to " + std::to_string(sum) + " in one frame";
        return "";
    }

 private:
    engine::Ref<TwoGM> last_;  // a Ref: a new object may take a destroyed one's address
    long long sum_ = 0;
};
}  // namespace

void RegisterInvariants() {
    engine::RegisterCheck("merge", "tiles on their own cells", TilesOnTheirCells);
    engine::RegisterInvariant("merge", "sum rises only by new tiles",
                              [] { return std::make_unique<SumRisesBySpawns>(); });
}

}  // namespace merge
