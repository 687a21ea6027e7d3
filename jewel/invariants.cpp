#include "jewel/invariants.h"
#include <cmath>
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "jewel/main.h"

namespace jewel {
namespace {
// Within one game the score never falls.
class ScoreNeverFalls : public engine::Invariant {
 public:
    std::string Check() override {
        Main* m = engine::FindObjectOfType<Main>(true);
        if (m != last_.get()) {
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
    engine::Ref<Main> last_;  // a Ref: a new object may take a destroyed one's address
    int score_ = 0;
};
// The clock only runs on: the elapsed time falls only by the reset-time gem
// (its amount once per gem, or down to a full clock) or back to zero on a
// level up; the level never falls within a game.
class ClockRunsOn : public engine::Invariant {
 public:
    std::string Check() override {
        Main* m = engine::FindObjectOfType<Main>(true);
        if (m != last_.get()) {
            last_ = m;
            if (m) Remember(*m);
            return "";
        }
        if (!m) return "";
        std::string why;
        if (m->level < level_)
            why = "the level fell from " + std::to_string(level_) + " to " + std::to_string(m->level);
        float drop = timing_ - m->timing;
        if (why.empty() && drop > 1e-4f && m->level == level_) {
            float amount = m->_theResetimeAmount;
            float gems = amount > 0 ? drop / amount : 0;
            // A gem worth more than the time gone stops the clock at full; it
            // ticks on in the same frame, so "full" reads as a tick or two.
            bool stoppedAtFull = m->timing < 0.01f;
            bool byGems = amount > 0 && (std::fabs(gems - std::round(gems)) < 1e-3f || stoppedAtFull);
            if (!byGems) why = "the clock went back by " + std::to_string(drop) + " s without a reset-time gem";
        }
        Remember(*m);
        return why;
    }

 private:
    void Remember(const Main& m) {
        timing_ = m.timing;
        level_ = m.level;
    }
    engine::Ref<Main> last_;  // a Ref: a new object may take a destroyed one's address
    float timing_ = 0;
    int level_ = 0;
};
}  // namespace

void RegisterInvariants() {
    engine::RegisterInvariant("jewel", "the clock runs on", [] { return std::make_unique<ClockRunsOn>(); });
    engine::RegisterInvariant("jewel", "score never falls", [] { return std::make_unique<ScoreNeverFalls>(); });
    engine::RegisterInvariant("jewel", "stored bests never fall", [] {
        return std::make_unique<engine::StoredBestsNeverFall>(std::vector<std::string>{"HighScore", "HighLevel"});
    });
}

}  // namespace jewel
