// The line check, called directly on resting figures.
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

// The board controller is switched off, so the lines placed here stay for the direct calls.
class LinesTest : public BoardTest {
 protected:
    void SetUp() override {
        BoardTest::SetUp();
        m->SetEnabled(false);
    }
    size_t Line(int x, int y) { return At(x, y)->CheckLines().size(); }
};

TEST_F(LinesTest, ALineOfThreeIsReportedFromItsEndsOnly) {
    Rows({"1", "0", "000"});
    EXPECT_EQ(Line(0, 7), 3u);
    EXPECT_EQ(Line(2, 7), 3u);
    // The middle figure finds one like figure on each side: an empty
    // horizontal result, and then the vertical axis (a single 0 above: none).
    EXPECT_EQ(Line(1, 7), 1u);
    // The figure at (0,6) is alone in its row and has one 0 below: nothing.
    EXPECT_EQ(Line(0, 6), 1u);
    for (int x = 0; x < 3; ++x) EXPECT_FALSE(At(x, 7)->hor4);
}

TEST_F(LinesTest, VerticalAxisOnlyWhenTheHorizontalOneYieldsNothing) {
    Rows({"2", "2", "22", "21"});
    // (0,6): one 2 to the right, so the horizontal walk empties; two 2s above, one below.
    std::vector<engine::Ref<engine::Object>> l = At(0, 6)->CheckLines();
    EXPECT_EQ(l.size(), 4u);
    EXPECT_EQ(l.back().get(), At(0, 6)->gameObject());
    // (0,5): the single 2 above is dropped by its walk; the two below stay.
    EXPECT_EQ(At(0, 5)->CheckLines().size(), 3u);
    // A box reports nothing, not even itself.
    Put(kBox, 5, 7);
    harness::Step();
    EXPECT_TRUE(At(5, 7)->CheckLines().empty());
}

TEST_F(LinesTest, FourInARowNeverMarksAndFiveMarksAllButTheFourth) {
    Rows({"33330", "44444"});
    for (int x = 0; x < 4; ++x) {
        At(x, 6)->CheckLines();
        EXPECT_FALSE(At(x, 6)->hor4) << x;
    }
    // A B C D E left to right, walks going right first.
    const bool expected[] = {true, true, true, false, true};
    for (int x = 0; x < 5; ++x) {
        At(x, 7)->CheckLines();
        EXPECT_EQ(At(x, 7)->hor4, expected[x]) << x;
        EXPECT_EQ(At(x, 7)->horList.size(), expected[x] ? 4u : 0u) << x;
    }
}

TEST_F(LinesTest, NeighboursAreFoundByProbesUpDownRightLeft) {
    Rows({".1", "203", ".4"});
    std::vector<engine::Ref<engine::Object>> r = At(1, 6)->GetFigRound();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].get(), At(1, 5)->gameObject());
    EXPECT_EQ(r[1].get(), At(1, 7)->gameObject());
    EXPECT_EQ(r[2].get(), At(2, 6)->gameObject());
    EXPECT_EQ(r[3].get(), At(0, 6)->gameObject());
    std::vector<engine::Ref<engine::Object>> corner = At(1, 7)->GetFigRound();
    EXPECT_EQ(corner[1], nullptr);  // the floor is no figure
    EXPECT_EQ(corner[2], nullptr);
}

// Asked again and again, the line check sees every change around it: a
// figure where a walk stopped changing kind (no physics change at all), one
// moved away, one put in its place, one destroyed.
TEST_F(LinesTest, ALineCheckAskedAgainSeesEveryChangeAroundIt) {
    Rows({"1", "0", "001"});
    EXPECT_EQ(Line(0, 7), 1u);
    EXPECT_EQ(Line(0, 7), 1u);
    FigureM* stop = At(2, 7);
    stop->tipe = 0;  // where the walk to the right stopped
    EXPECT_EQ(Line(0, 7), 3u);
    stop->tipe = 1;
    EXPECT_EQ(Line(0, 7), 1u);
    At(0, 5)->tipe = 0;  // where the walk up stopped
    EXPECT_EQ(Line(0, 7), 3u);
    At(0, 5)->tipe = 1;
    EXPECT_EQ(Line(0, 7), 1u);
    stop->gameObject()->SetPosition({40, 40, 0});
    EXPECT_EQ(Line(0, 7), 1u);
    Put(0, 2, 7);
    EXPECT_EQ(Line(0, 7), 3u);
    engine::Destroy(At(1, 7)->gameObject());
    harness::Step();
    EXPECT_EQ(Line(0, 7), 1u);
}

// The walks of one axis are kept while nothing they looked at changed, and
// only the other axis is walked again: each axis still sees every change
// made while the other was kept.
TEST_F(LinesTest, AnAxisKeptWhileTheOtherIsWalkedAgainStillSeesItsOwnChanges) {
    Rows({"1", "0", "001"});
    auto replace = [&](int x, int y, int kind) {
        engine::Destroy(At(x, y)->gameObject());
        harness::Step();
        Put(kind, x, y);
        harness::Step(2);
    };
    struct Step {
        const char* what;
        int x, y, kind;  // the cell replaced, by a figure of `kind`
        size_t line;     // what the check of (0, 7) then reports
    };
    const Step steps[] = {
        {"the column's stop replaced: the row is kept", 0, 5, 2, 1},
        {"then the row's stop turned like: a row line", 2, 7, 0, 3},
        {"the row's stop unlike again", 2, 7, 2, 1},
        {"the row's stop replaced: the column is kept", 2, 7, 3, 1},
        {"then the column's stop turned like: a column line", 0, 5, 0, 3},
        {"the column's stop unlike again", 0, 5, 1, 1},
    };
    EXPECT_EQ(Line(0, 7), 1u);
    for (const Step& s : steps) {
        replace(s.x, s.y, s.kind);
        EXPECT_EQ(Line(0, 7), s.line) << s.what;
    }
    // The row walked again while the column is kept by its area: the kind of
    // the figure where the column's walk stopped is still asked.
    At(0, 5)->tipe = 0;
    replace(2, 7, 4);
    EXPECT_EQ(Line(0, 7), 3u);
}

}  // namespace
}  // namespace puzzle::testing
