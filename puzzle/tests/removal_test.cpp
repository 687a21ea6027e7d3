// Removals: chains, grid cells, boxes, promotion, blasts, rings, scoring.
#include "puzzle/score_popup.h"
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

class RemovalTest : public BoardTest {};

TEST_F(RemovalTest, ChainedFigureInALineIsCreditedOnceAndStays) {
    Rows({"0a0"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g->nowFigure[0], 3);
    EXPECT_EQ(Row(7), ".0......");  // the chain broke, the figure stayed
    FigureM* f = At(1, 7);
    EXPECT_FALSE(f->chain);
    EXPECT_EQ(f->chainGO, nullptr);
    // Two plain removals (kof each) and the broken chain (kof x 2).
    EXPECT_EQ(g->score, 4 * static_cast<int>(kScoreWeight));
}

TEST_F(RemovalTest, GapUnderChainedFiguresStillHandsTheBoardBack) {
    // Nothing can fall into the removed row: the chained figures above never move.
    Rows({"aec", "111"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "........");
    EXPECT_EQ(Row(6), "aec.....");
    // A travel goal given to a chained figure is dropped instead of waited for.
    FigureM* f = At(0, 6);
    f->SetGoal(Cell(0, 7));
    f->moveRight = true;
    MatchGM::figuresMove.push_back(f);
    m->control = false;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(At(0, 6), f);
}

TEST_F(RemovalTest, GridCellsAreClearedByPlainFiguresOnly) {
    Put(kGrid, 1, 7);
    Put(kGrid, 5, 7);
    Rows({"000.1b1"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g->nowFigure[5], 1);
    EXPECT_EQ(engine::FindObjectsWithTag("Grid").size(), 1u);  // the chained 1 left its cell
    EXPECT_EQ(Row(7), ".....1..");
    EXPECT_TRUE(engine::LogContains("1"));
}

TEST_F(RemovalTest, RemovalsBreakTheBoxesBesideThem) {
    Rows({"B..", "000", "1B1"});
    ASSERT_TRUE(Settle());
    // Both boxes touch the line: one above (0,6), one below (1,6).
    EXPECT_EQ(g->nowFigure[6], 2);
    EXPECT_EQ(g->nowFigure[0], 3);
    EXPECT_EQ(Row(7), "1.1.....");
}

TEST_F(RemovalTest, LineOfFivePromotesItsFirstRemovedFigure) {
    Rows({"44444"});
    ASSERT_TRUE(Settle());
    // The first entry of the result is B (reported by A): it becomes a
    // column clearer; the others are removed.
    EXPECT_EQ(Row(7), ".4......");
    FigureM* b = At(1, 7);
    EXPECT_TRUE(b->superHor);
    EXPECT_FALSE(b->superVert);
    EXPECT_TRUE(b->notSpecial);
    EXPECT_NE(b->horGO, nullptr);
    EXPECT_EQ(g->nowFigure[4], 5);
}

TEST_F(RemovalTest, CrossingLinesOfThreeMakeNoSpecialFigure) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* row6;
        const char* row7;  // what is left
    };
    const std::vector<Case> cases{
        {"L", {"0", "0", "000"}, "........", "........"},
        {"T", {"000", "101", "202"}, "1.1.....", "2.2....."},
        {"upside-down T", {"303", "404", "000"}, "3.3.....", "4.4....."},
        {"plus", {".0.", "000", "202"}, "........", "2.2....."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build({});
        Rows(c.rows);
        ASSERT_TRUE(Settle());
        for (FigureM* f : engine::FindObjectsOfType<FigureM>()) {
            EXPECT_FALSE(f->superVert || f->superHor) << "a special figure was made";
            EXPECT_NE(f->tipe, 0) << "a figure of the shape was left";
        }
        EXPECT_EQ(g->nowFigure[0], 5);
        EXPECT_EQ(g->score, 5 * static_cast<int>(kScoreWeight));
        EXPECT_EQ(Row(6), c.row6);
        EXPECT_EQ(Row(7), c.row7);
    }
}

TEST_F(RemovalTest, BlastPassesOverEveryKindAndStopsAtTheFirstGap) {
    Build({20, true, 100000, std::vector<int>(7, -1), 1});
    Rows({"..1", "3B1R2.4", "0101010"});
    FigureM* special = At(0, 6);
    special->superVert = true;  // clears its row
    special->notSpecial = true;
    FigureM* second = At(2, 6);
    second->superHor = true;  // clears its column when the first blast reaches it
    second->notSpecial = true;
    special->RemoveFigura();
    EXPECT_TRUE(special->boom);
    EXPECT_FLOAT_EQ(special->kof, 2 * kScoreWeight);
    EXPECT_FLOAT_EQ(At(4, 6)->kof, 2 * kScoreWeight);
    harness::Step();
    // Box, figures and ring went; the gap at (5,6) stopped the row; the column went too.
    EXPECT_EQ(Row(5), "........");
    EXPECT_EQ(Row(6), "......4.");
    EXPECT_EQ(Row(7), "01.1010.");
    EXPECT_EQ(g->rings, 0);
    // A figure that has fired ignores every later removal.
    FigureM* last = At(6, 6);
    last->boom = true;
    last->RemoveFigura();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(6), "......4.");
}

TEST_F(RemovalTest, ScoreIsTheCeilingOfTheWeight) {
    Rows({"0"});
    engine::Object* fig = At(0, 7)->gameObject();
    m->ScoreFig(fig, 0);
    harness::Step();
    EXPECT_EQ(g->score, 0);
    EXPECT_TRUE(engine::FindObjectsOfType<ScorePopup>().empty());
    m->ScoreFig(fig, 0.4f);
    EXPECT_EQ(g->score, 1);
    auto pops = engine::FindObjectsOfType<ScorePopup>();
    ASSERT_EQ(pops.size(), 1u);
    auto* label = pops[0]->gameObject()->GetChild(0)->GetComponent<engine::TextLabel>();
    EXPECT_EQ(label->text, "1");
    EXPECT_FLOAT_EQ(label->fontSize, 10 * m->curveTxtSize.Evaluate(0.1f));
    // The popup rises, fades and goes.
    float y0 = pops[0]->gameObject()->position().y;
    harness::Step(20);
    EXPECT_GT(pops[0]->gameObject()->position().y, y0);
    EXPECT_LT(label->color.a, 1);
    harness::Step(40);
    EXPECT_TRUE(engine::FindObjectsOfType<ScorePopup>().empty());
}

TEST_F(RemovalTest, RingOnTheFloorIsCollectedRingOnAFigureRests) {
    Build({20, true, 100000, std::vector<int>(7, -1), 2});
    Rows({"R", "1R"});  // (0,6) rests on a 1, (1,7) lands on the floor
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g->rings, 1);
    EXPECT_EQ(Row(7), "1.......");
    EXPECT_EQ(Row(6), "R.......");
}

// A resting ring keeps what its landing found: it must notice when that stops
// being a figure, though no collider moved.
TEST_F(RemovalTest, RingGoesWhenWhatItRestsOnStopsBeingAFigure) {
    Build({20, true, 100000, std::vector<int>(7, -1), 2});
    Rows({"R", "1"});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Row(6), "R.......");
    ASSERT_EQ(g->rings, 2);
    engine::Object* below = At(0, 7)->gameObject();
    engine::Destroy(below->GetComponent<FigureM>());
    harness::Step(3);
    EXPECT_EQ(g->rings, 1);
    EXPECT_NE(below->GetComponent<engine::Collider2D>(), nullptr);
}

}  // namespace
}  // namespace puzzle::testing
