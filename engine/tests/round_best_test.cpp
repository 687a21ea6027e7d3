// A round's value beside the stored best: the two labels, the best raised as
// the round passes it and never lowered, and the mark for the end card.
#include "engine/kit/round_best.h"
#include <gtest/gtest.h>
#include "engine/core/settings.h"
#include "engine/kit/kit.h"
#include "support/harness.h"

namespace {

using engine::Settings;

// A game's round: its value is whatever `now` says, offered every frame.
class Counter : public engine::kit::RoundBest {
 public:
    int now = 0;
    Counter() : RoundBest({.key = "TestBest", .roundText = "LAPS {0}", .bestText = "BEST {0} laps"}) {}
    void Update() override { Reach(now); }
};

TEST(RoundBest, ShowsTheRoundAndRaisesTheBestOnlyPastIt) {
    struct Case {
        const char* what;
        int stored;  // -1: no key
        std::vector<int> values;
        int round, best;
        bool newBest;
        std::string roundText, bestText;
    };
    const Case cases[] = {
        {"a fresh store, nothing done", -1, {0}, 0, 0, false, "LAPS 0", "BEST 0 laps"},
        {"a fresh store, a result", -1, {3, 5}, 5, 5, true, "LAPS 5", "BEST 5 laps"},
        {"below the stored best", 9, {4, 9}, 9, 9, false, "LAPS 9", "BEST 9 laps"},
        {"past the stored best", 9, {4, 12}, 12, 12, true, "LAPS 12", "BEST 12 laps"},
        {"a round's value never falls", 2, {6, 1}, 6, 6, true, "LAPS 6", "BEST 6 laps"},
        {"a damaged negative store counts as 0", -7, {0}, 0, 0, false, "LAPS 0", "BEST 0 laps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::Reset();
        if (c.stored != -1) Settings().SetInt("TestBest", c.stored);
        engine::Object* hud = engine::kit::Canvas({});
        auto* counter = hud->AddComponent<Counter>();
        counter->roundTxt = engine::kit::Label(hud, {.name = "Round"});
        counter->bestTxt = engine::kit::Label(hud, {.name = "Best"});
        harness::Step();
        for (int v : c.values) {
            counter->now = v;
            harness::Step();
        }
        EXPECT_EQ(counter->round, c.round);
        EXPECT_EQ(counter->best, c.best);
        EXPECT_EQ(counter->newBest(), c.newBest);
        EXPECT_EQ(counter->roundTxt->text, c.roundText);
        EXPECT_EQ(counter->bestTxt->text, c.bestText);
        if (c.newBest) {
            EXPECT_EQ(Settings().GetInt("TestBest"), c.best);
        } else if (c.stored == -1) {
            EXPECT_FALSE(Settings().HasKey("TestBest"));  // nothing written
        }
    }
}

TEST(RoundBest, AHigherBestStoredMeanwhileStays) {
    harness::Reset();
    Settings().SetInt("TestBest", 4);
    auto* counter = engine::CreateObject("Round")->AddComponent<Counter>();
    harness::Step();
    Settings().SetInt("TestBest", 30);  // another program sharing the store did better
    counter->now = 8;
    harness::Step();
    EXPECT_EQ(counter->best, 8);
    EXPECT_TRUE(counter->newBest());
    EXPECT_EQ(Settings().GetInt("TestBest"), 30);
}

}  // namespace
