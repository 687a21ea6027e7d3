#include "jewel/invariants.h"
#include "engine/invariants.h"
#include "engine/object.h"
#include "jewel/main.h"

namespace jewel {
namespace {
// Within one game the score never falls.
class ScoreNeverFalls : public engine::Invariant {
 public:
    std::string Check() override {
        Main* m = engine::FindObjectOfType<Main>(true);
        if (m != last_) {
            last_ = m;
            score_ = m ? m->_scoreTotal : 0;
            return "";
        }
        if (!m) return "";
        int before = score_;
        score_ = m->_scoreTotal;
        if (score_ < before) return "the score fell from " + std::to_string(before) + " to " + std::to_string(score_);
        if (score_ < 0) return "a negative score";
        return "";
    }

 private:
    const Main* last_ = nullptr;
    int score_ = 0;
};
}  // namespace

void RegisterInvariants() {
    engine::RegisterInvariant("jewel", "score never falls", [] { return std::make_unique<ScoreNeverFalls>(); });
    engine::RegisterInvariant("jewel", "stored bests never fall", [] {
        return std::make_unique<engine::StoredBestsNeverFall>(std::vector<std::string>{"HighScore", "HighLevel"});
    });
}

}  // namespace jewel
