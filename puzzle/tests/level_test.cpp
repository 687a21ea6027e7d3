// Winning, losing, stars, targets and rings of the level manager.
#include <fmt/format.h>
#include "engine/core/settings.h"
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

class LevelTest : public BoardTest {
 protected:
    static std::vector<int> Need(std::initializer_list<std::pair<int, int>> targets) {
        std::vector<int> v(7, -1);
        for (auto [k, n] : targets) v[static_cast<size_t>(k)] = n;
        return v;
    }
};

TEST_F(LevelTest, ScoreLevelIsWonTheMomentTheScoreArrivesEvenMidCascade) {
    const int w = static_cast<int>(kScoreWeight);  // what one removed figure scores
    Build({20, true, 4 * w});
    Rows({"1", "0", "0", "011"});  // the column of 0s goes, the 1 falls into a row of 1s
    for (int i = 0; i < 200 && g->score < 4 * w; ++i) harness::Step();
    ASSERT_EQ(g->score, 6 * w);
    EXPECT_FALSE(m->control);  // the board is still busy
    EXPECT_TRUE(g->winGO->activeSelf());
    EXPECT_TRUE(g->pause);
    EXPECT_EQ(engine::Settings().GetInt("Win1"), 1);
}

TEST_F(LevelTest, TargetLevelWithNothingToCollectIsWonAtOnce) {
    Build({5, false, 4000, Need({{0, 0}, {3, -1}}), 0});
    EXPECT_TRUE(g->winGO->activeSelf());
    EXPECT_EQ(g->targetTxt->text, "");
}

TEST_F(LevelTest, LostOnlyWhenIdleWithNoMovesLeft) {
    Build({1, true, 100000});
    Rows({"0123"});
    Swipe(1, 7, {20, 0});
    EXPECT_EQ(g->moves, 0);
    harness::Step(3);
    EXPECT_FALSE(g->loseGO->activeSelf());  // still swapping (and swapping back)
    ASSERT_TRUE(Settle());
    harness::Step();
    EXPECT_TRUE(g->loseGO->activeSelf());
    EXPECT_FALSE(g->winGO->activeSelf());
    EXPECT_EQ(engine::Settings().GetInt("Win1"), 0);
}

TEST_F(LevelTest, CascadeAfterTheLastMoveStillWins) {
    Build({1, false, 4000, Need({{0, 3}}), 0});
    Rows({"0100", "1033"});
    EXPECT_EQ(g->targetTxt->text, " <sprite=0>3 ");
    Swipe(1, 7, {0, 20});
    ASSERT_TRUE(Settle());
    harness::Step();
    EXPECT_TRUE(g->winGO->activeSelf());
    EXPECT_FALSE(g->loseGO->activeSelf());
}

TEST_F(LevelTest, StarsFollowTheScoreAndAreNeverHidden) {
    Build({20, true, 100});
    g->AddScore(39);
    EXPECT_FALSE(g->start1->activeSelf());
    g->AddScore(1);
    EXPECT_TRUE(g->start1->activeSelf());
    EXPECT_EQ(g->kstars, 1);
    g->AddScore(60);
    EXPECT_TRUE(g->start3->activeSelf());
    EXPECT_EQ(g->kstars, 3);
    EXPECT_FLOAT_EQ(g->scoreBar->fillAmount, 1);

    Build({20, true, 0});  // a score of 0 against 0 shows nothing...
    EXPECT_FALSE(g->start1->activeSelf());
    g->AddScore(1);  // ...any positive score all three
    EXPECT_TRUE(g->start3->activeSelf());
}

TEST_F(LevelTest, TargetTextListsWhatIsLeft) {
    Build({20, false, 4000, Need({{1, 5}, {2, 0}, {5, 2}}), 2});
    EXPECT_EQ(g->targetTxt->text, " <sprite=1>5  <sprite=5>2  <sprite=7>2");
    g->AddFigure(1);
    g->AddFigure(9);  // beyond the counters: ignored
    EXPECT_EQ(g->targetTxt->text, " <sprite=1>4  <sprite=5>2  <sprite=7>2");
}

TEST_F(LevelTest, OneMoreRingAfterTheLastAndThenNoMore) {
    Build({20, false, 4000, Need({}), 1});
    EXPECT_TRUE(m->ringGen);
    g->RingMinus();
    EXPECT_TRUE(g->winGO->activeSelf());
    EXPECT_TRUE(m->ringGen);  // rings = 0 still asks for one more
    g->RingMinus();
    EXPECT_EQ(g->rings, -1);
    EXPECT_FALSE(m->ringGen);

    // A due ring with the countdown at 0 is the very next spawn...
    m->ringGen = true;
    m->ringoff = 0;
    engine::Object* o = m->CreateFigura(Cell(4, 0), {});
    EXPECT_TRUE(o->GetComponent<FigureM>()->ring);
    EXPECT_FALSE(m->ringGen);
    // ...and without one the countdown runs on below 0.
    m->CreateFigura(Cell(5, 0), {});
    EXPECT_EQ(m->ringoff, -1);
}

TEST_F(LevelTest, EndWindowShowsTheNewRecordAtOnce) {
    Build({20, true, 10});
    engine::Settings().SetInt("Score1", 3);
    g->AddScore(12);
    EXPECT_EQ(g->hiscoreTxt->text, "<color=yellow>Score:</color> 12 \n<color=yellow>Record:</color> 12");
    EXPECT_EQ(engine::Settings().GetInt("Stars1"), 3);
    g->Lose();  // a later loss keeps the win and lowers nothing
    EXPECT_EQ(engine::Settings().GetInt("Win1"), 1);
    EXPECT_EQ(engine::Settings().GetInt("Score1"), 12);
}

TEST_F(LevelTest, BestResultsAreKeptAcrossRuns) {
    // Score level to 100; stars at 40 and 70. Each run opens the level anew
    // on the same settings store and ends with a win (score 100 or more) or a loss.
    Build({20, true, 100});
    struct Run {
        const char* name;
        int score;
        bool win, stars;  // "Win1" and "Stars1" stored afterwards
        int wantStars, wantScore;
    };
    const Run runs[] = {
        {"lost with no star: no stars key", 10, false, false, 0, 10},
        {"lost with one star", 45, false, true, 1, 45},
        {"a lost run still raises the stars", 75, false, true, 2, 75},
        {"won with three", 120, true, true, 3, 120},
        {"a later loss keeps the best", 50, true, true, 3, 120},
        {"a later lower win too", 105, true, true, 3, 120},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        harness::Load("puzzletest/Board");
        m = gs.match;
        g = gs.global;
        harness::Step(2);
        g->AddScore(r.score);
        if (r.score < 100) g->Lose();
        auto& st = engine::Settings();
        EXPECT_EQ(st.HasKey("Win1"), r.win);
        EXPECT_EQ(st.HasKey("Stars1"), r.stars);
        EXPECT_EQ(st.GetInt("Stars1"), r.wantStars);
        EXPECT_EQ(st.GetInt("Score1"), r.wantScore);
        EXPECT_EQ(
            g->hiscoreTxt->text,
            fmt::format("<color=yellow>Score:</color> {0} \n<color=yellow>Record:</color> {1}", r.score, r.wantScore));
    }
}

TEST_F(LevelTest, ALevelEndsOneWay) {
    Build({20, true, 100});
    g->Lose();
    g->AddScore(150);  // a score that would win comes too late
    EXPECT_TRUE(g->loseGO->activeSelf());
    EXPECT_FALSE(g->winGO->activeSelf());
    EXPECT_FALSE(engine::Settings().HasKey("Win1"));

    Build({20, true, 100});
    g->AddScore(150);
    g->Lose();
    EXPECT_TRUE(g->winGO->activeSelf());
    EXPECT_FALSE(g->loseGO->activeSelf());
    g->AddScore(10);  // a win goes on counting: the record follows
    EXPECT_EQ(engine::Settings().GetInt("Score1"), 160);
}

}  // namespace
}  // namespace puzzle::testing
