// The board: runs, Jokers, selection and swaps, frozen gems, taps.
#include <gtest/gtest.h>
#include "engine/core/log.h"
#include "jewel_fixture.h"

namespace jewel::testing {
namespace {

using Rows = std::vector<std::string>;

// One board for FindMatch with the cells it must report. Rows are written as seen on screen, the
// top one first, so the last string is y 0 and board[4][0] is cell (0,0). In `board` a dot is an
// empty cell, a letter a gem kind and J a Joker; in `found` an x marks a reported cell.
struct RunCase {
    const char* what;
    Rows board;
    Rows found;
};

class FindMatchTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(FindMatchTest, FindsRunsAlongColumnsAndRows) {
    const RunCase& c = GetParam();
    Main* m = StartGame({.width = 5, .height = 5});
    ASSERT_NE(m, nullptr);
    Lay(*m, c.board);
    EXPECT_EQ(Mask(*m, m->FindMatch(m->_arrayOfShapes)), c.found) << c.what;
}

// Three in line is the least that counts: CCCC is reported while the DD above it is not. A Joker
// at the start has no kind of its own, so J, A, B and C are all taken until the empty cell. Inside
// a run the kind comes from the starting gem: AJA gives three cells, while in AJB the run from A
// ends after two and nothing is reported.
INSTANTIATE_TEST_SUITE_P(Runs, FindMatchTest,
                         ::testing::Values(RunCase{"a column of three",
                                                   {"B....", "A....", "A....", "A....", "C...."},
                                                   {".....", "x....", "x....", "x....", "....."}},
                                           RunCase{"a row of four and a row of two",
                                                   {".....", ".....", "DD...", ".....", "CCCCB"},
                                                   {".....", ".....", ".....", ".....", "xxxx."}},
                                           RunCase{"an empty cell breaks a run",
                                                   {"A....", "A....", ".....", "A....", "A...."},
                                                   {".....", ".....", ".....", ".....", "....."}},
                                           RunCase{"a cross of a row and a column",
                                                   {"..E..", "..E..", "EEEEE", "..D..", "....."},
                                                   {"..x..", "..x..", "xxxxx", ".....", "....."}},
                                           RunCase{"a Joker at the start takes every gem up to the first empty cell",
                                                   {".....", "C....", "B....", "A....", "J...."},
                                                   {".....", "x....", "x....", "x....", "x...."}},
                                           RunCase{"a Joker at the start of a row runs to the edge",
                                                   {".....", ".....", ".....", ".....", "JABCD"},
                                                   {".....", ".....", ".....", ".....", "xxxxx"}},
                                           RunCase{"a Joker inside a run bridges gems of the start's kind",
                                                   {".....", ".....", ".....", ".....", "AJA.B"},
                                                   {".....", ".....", ".....", ".....", "xxx.."}},
                                           RunCase{"a Joker inside does not bridge to another kind",
                                                   {".....", ".....", ".....", ".....", "AJB.C"},
                                                   {".....", ".....", ".....", ".....", "....."}}));

// A board without runs, and its first three columns under test.
const Rows kQuiet = {"ABCDE", "CDEAB", "EABCD", "BCDEA", "DEABC"};

// Cells (0,0) and (2,0) are not neighbours, so the second tap neither swaps nor becomes a new
// first selection.
TEST(SelectionTest, SecondTapTwoCellsAwayClearsBothSelections) {
    Main* m = StartGame();
    Lay(*m, kQuiet);
    FinishCountdown(*m);
    TapCell(0, 0);
    EXPECT_EQ(m->_FirstObject.get(), m->_arrayOfShapes[0][0].get());
    TapCell(2, 0);
    EXPECT_EQ(m->_FirstObject, nullptr);
    EXPECT_EQ(m->_SecondObject, nullptr);
    EXPECT_EQ(Read(*m), kQuiet) << "no swap";
    TapCell(1, 0);
    EXPECT_EQ(m->_FirstObject.get(), m->_arrayOfShapes[1][0].get()) << "the next tap is a first tap again";
}

TEST(SelectionTest, DiagonalTapWithDiagonalsOffSkipsTheRestOfTheFrame) {
    Main* m = StartGame();
    Lay(*m, kQuiet);
    FinishCountdown(*m);
    TapCell(0, 0);
    float before = m->timing;
    // Only the press is sent here, so the clock is compared across the press frame alone; the
    // release follows after the checks, as its frame could tick the clock again.
    PressCell(1, 1);
    EXPECT_FLOAT_EQ(m->timing, before) << "no clock tick in that frame";
    EXPECT_EQ(m->_FirstObject, nullptr);
    EXPECT_EQ(m->_SecondObject, nullptr);
    EXPECT_EQ(m->_currentIndicator, nullptr);
    Release();
    EXPECT_EQ(Read(*m), kQuiet);
}

TEST(SelectionTest, DiagonalNeighboursSwapWhenAllowed) {
    Main* m = StartGame({.configure = [](Main& g) { g._canTransitDiagonally = true; }});
    Lay(*m, kQuiet);
    FinishCountdown(*m);
    TapCell(0, 0);
    TapCell(1, 1);
    // The bottom row DEABC starts with D and the row above, BCDEA, has C at x 1, so the diagonal
    // swap exchanges these two letters.
    EXPECT_EQ(Read(*m)[4][0], 'C') << "(1,1) moved to (0,0) in the grid";
    EXPECT_EQ(Read(*m)[3][1], 'D');
}

TEST(SelectionTest, SwapWithoutARunMovesBackAndClearsTheSelection) {
    Main* m = StartGame();
    Lay(*m, kQuiet);
    FinishCountdown(*m);
    engine::Object* a = m->_arrayOfShapes[0][0].get();
    engine::Object* b = m->_arrayOfShapes[1][0].get();
    TapCell(0, 0);
    TapCell(1, 0);
    EXPECT_EQ(m->_arrayOfShapes[1][0].get(), a) << "the grid swaps at once";
    // Fourteen frames at 60 per second are about 0.23 s, just enough for one 0.2 s move. The board
    // is briefly still between the way out and the way back, so the cleared selection is awaited
    // before the next wait for stillness; otherwise that could end at the turning point.
    ASSERT_TRUE(StepUntil([&] { return BoardStill(*m); }, 14));
    EXPECT_NEAR(a->position().x, 1, 1e-3) << "0.2 s out";
    ASSERT_TRUE(StepUntil([&] { return m->_FirstObject == nullptr; }, 2));
    ASSERT_TRUE(StepUntil([&] { return BoardStill(*m); }, 14));
    EXPECT_NEAR(a->position().x, 0, 1e-3) << "then 0.2 s back";
    EXPECT_NEAR(b->position().x, 1, 1e-3);
    EXPECT_EQ(Read(*m), kQuiet);
    EXPECT_EQ(m->_SecondObject, nullptr);
    EXPECT_EQ(m->_scoreTotal, 0);
}

TEST(SelectionTest, TappingTheSelectedGemAgainSwapsItWithItself) {
    Main* m = StartGame();
    Lay(*m, kQuiet);
    FinishCountdown(*m);
    TapCell(2, 2);
    TapCell(2, 2);
    // Stillness alone could hold before the swap has run its course, so the cleared selection is
    // awaited as well.
    ASSERT_TRUE(StepUntil([&] { return BoardStill(*m) && m->_FirstObject == nullptr; }, 60));
    EXPECT_EQ(Read(*m), kQuiet);
}

TEST(SelectionTest, SwapThatMakesARunRemovesAndScoresIt) {
    Main* m = StartGame();
    // Swapping (2,0) with (2,1) brings a third A into the bottom row.
    Lay(*m, {"BCDEB", "CDEBC", "DEBCD", "CDACE", "AAEBD"});
    FinishCountdown(*m);
    TapCell(2, 0);
    TapCell(2, 1);
    // The wait ends at the first points, so the total is read before gems that drop in later can
    // add to it.
    ASSERT_TRUE(StepUntil([&] { return m->_scoreTotal > 0; }, 40));
    EXPECT_EQ(m->_scoreTotal, 3 * m->_scoreIncrement);
    EXPECT_EQ(m->_FirstObject, nullptr);
}

// Column 0 holds A at y 0 to 3 with B on top, a run of four. The gem at y 2 is frozen through its
// tag alone, set after the board is laid. It earns points with the others, 4 times the increment,
// but is not removed.
TEST(BoardTest, FrozenGemMatchedStaysButCounts) {
    Main* m = StartGame();
    Lay(*m, {"BCDEB", "ACDEC", "ADEBD", "ACDEC", "ADEBD"});
    m->_arrayOfShapes[0][2]->tag = "Freeze";
    engine::Object* frozen = m->_arrayOfShapes[0][2].get();
    engine::Object* other = m->_arrayOfShapes[0][0].get();
    engine::Ref<engine::Object> otherRef(other);
    FinishCountdown(*m);
    ASSERT_TRUE(StepUntil([&] { return m->_scoreTotal > 0; }, 5));
    EXPECT_EQ(m->_scoreTotal, 4 * m->_scoreIncrement) << "four on the list, frozen one included";
    EXPECT_EQ(m->ListOfMessages, std::vector<std::string>{"Superb"});
    harness::Step();
    EXPECT_EQ(otherRef, nullptr) << "the others are removed";
    bool stillHeld = false;
    // The whole grid is searched because the frozen gem may have dropped into another cell once
    // those below it were gone.
    for (auto& col : m->_arrayOfShapes)
        for (auto& c : col) stillHeld = stillHeld || c.get() == frozen;
    EXPECT_TRUE(stillHeld) << "the frozen gem stays on the board";
    EXPECT_TRUE(engine::LogContains("Freeze"));
}

TEST(BoardTest, TapOnEmptyPlaceholderRefillsAndSkipsTheFrame) {
    Main* m = StartGame();
    // Cell (4,0) is the hole at the end of the last row, and the gem over it is the A that ends
    // BCDEA. The press moves that A down in the grid within the same frame, while the new gem at
    // the top is given up to 40 frames.
    Lay(*m, {"ABCDE", "CDEAB", "EABCD", "BCDEA", "DEAB."});
    FinishCountdown(*m);
    float before = m->timing;
    PressCell(4, 0);
    EXPECT_FLOAT_EQ(m->timing, before);
    EXPECT_EQ(Read(*m)[4][4], 'A') << "the gem above falls into the empty cell";
    Release();
    ASSERT_TRUE(StepUntil([&] { return BoardStill(*m); }, 40));
    EXPECT_NE(Read(*m)[0][4], '.') << "and a new gem fills the top";
}

TEST(BoardTest, PressOnNothingStillDropsTheMarker) {
    Main* m = StartGame();
    Lay(*m, kQuiet);
    FinishCountdown(*m);
    TapCell(1, 1);
    ASSERT_NE(m->_currentIndicator, nullptr);
    harness::Tap({5, 5});  // the screen's corner: no collider
    EXPECT_EQ(m->_currentIndicator, nullptr);
    EXPECT_NE(m->_FirstObject, nullptr) << "the selection itself stays";
}

// After a listed activation an old placeholder remains under the cell; a tap
// there must still find the gem that fell into it.
TEST(BoardTest, TapFindsTheGemOverALeftoverPlaceholder) {
    // The freeze settings are cut to one gem and 0.1 s so that the effect is over well within the
    // frames waited below.
    Main* m = StartGame({.configure = [](Main& g) {
        g._theFreezeNumberOfGems = 1;
        g._theFreezeTimeToStay = 0.1f;
    }});
    Lay(*m, {"ABCDE", "CDEAB", "EAzCD", "BCDEA", "DEABC"});
    FinishCountdown(*m);
    TapCell(2, 2);
    ASSERT_TRUE(StepUntil([&] { return BoardStill(*m) && m->_arrayOfShapes[2][2]->layer == 8; }, 120));
    ASSERT_TRUE(StepUntil([&] { return BoardStill(*m); }, 120));
    // Read only now, since the gem laid at (2,2) has been used up and another object holds the
    // cell.
    engine::Object* gem = m->_arrayOfShapes[2][2].get();
    TapCell(2, 2);
    EXPECT_EQ(m->_FirstObject.get(), gem);
}

}  // namespace
}  // namespace jewel::testing

namespace jewel::testing {
namespace {

// A configuration fault, applied through StartGame's configure hook, and a piece of the log text
// it must produce.
struct BadSetup {
    const char* what;
    std::function<void(Main&)> spoil;
    const char* logged;
};

class BadSetupTest : public ::testing::TestWithParam<BadSetup> {};

TEST_P(BadSetupTest, IsLoggedAndTheGameGoesOn) {
    const BadSetup& c = GetParam();
    Main* m = StartGame({.configure = c.spoil});
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(engine::LogContains(c.logged)) << c.what;
    // These 200 frames are over three seconds, enough for the countdown to finish; the tap and 30
    // more frames must then pass without a crash, even on a board with no width or no gems.
    harness::Step(200);
    harness::TapWorld({2, 2, -1});
    harness::Step(30);
    EXPECT_FALSE(m->isCountingDown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Setups, BadSetupTest,
                         ::testing::Values(BadSetup{"no board", [](Main& g) { g._gridWidth = 0; }, "cannot be played"},
                                           BadSetup{"no gem kinds", [](Main& g) { g._listOfGems.clear(); },
                                                    "no gem templates"},
                                           BadSetup{"no placeholder", [](Main& g) { g._emptyGameobject = nullptr; },
                                                    "no empty placeholder"}));

}  // namespace
}  // namespace jewel::testing
