#include "jewel/invariants.h"
#include <cmath>
#include "engine/core/invariants.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "jewel/main.h"

namespace jewel {
namespace {
constexpr float kClockTick = 0.001f;  // the clock's tick per frame
constexpr float kClockSlack = 1e-4f;  // float error on the elapsed time, in seconds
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
        if (why.empty() && drop > kClockSlack && m->level == level_ && !WoundBackByGems(drop, *m))
            why = "the clock went back by " + std::to_string(drop) + " s without a reset-time gem";
        Remember(*m);
        return why;
    }

 private:
    // A gem is tapped before the clock's tick of the same frame, so a frame
    // with gems lowers the clock by their amounts less that tick (or by the
    // amounts alone on a frame that does not tick).
    static bool WoundBackByGems(float drop, const Main& m) {
        const float amount = m._theResetimeAmount;
        if (amount <= 0) return false;
        // A gem worth more than the time gone leaves the clock below zero; the
        // gem's own removal is a match, which raises it to zero, and the clock
        // ticks on: "full" reads as a tick or two.
        if (m.timing < 0.01f && drop <= amount + kClockSlack) return true;
        for (float tick : {0.0f, kClockTick}) {
            const float gems = std::round((drop + tick) / amount);
            if (gems >= 1 && std::fabs(gems * amount - tick - drop) < kClockSlack) return true;
        }
        return false;
    }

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
