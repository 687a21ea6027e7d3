// Finding and valuing swaps on boards written out by hand.
#include "puzzle/bots/swaps.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace puzzle::bots {
namespace {

// Rows from the top: '.' empty, '0'-'4' colours, 'B' box, 'c' chained colour 0,
// 'g' colour 1 over a grid cell. The last string is row 0.
BoardView Board(const std::vector<std::string>& rows) {
    BoardView b;
    int h = static_cast<int>(rows.size());
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < kColumns && x < static_cast<int>(rows[r].size()); ++x) {
            Cell& c = b.at(x, h - 1 - r);
            char ch = rows[r][x];
            if (ch == '.') continue;
            c.movable = true;
            if (ch >= '0' && ch <= '4') c.kind = ch - '0';
            if (ch == 'B') c.kind = 6, c.box = true, c.movable = false;
            if (ch == 'c') c.kind = 0, c.chained = true, c.movable = false;
            if (ch == 'g') c.kind = 1, c.grid = true;
        }
    return b;
}

TEST(Swaps, LinesAreFoundAlongBothAxes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Swap swap;
        int matched;
    };
    const Case cases[] = {
        {"no line", {"01234012", "12340123"}, {0, 0, 1, 0}, 0},
        {"a row made by a swap upward", {"3043", "0102"}, {1, 0, 0, 1}, 3},
        {"a column made by a swap sideways", {"12", "12", "31"}, {0, 0, 1, 0}, 3},
        {"both figures make a line", {"01", "01", "10"}, {0, 0, 1, 0}, 6},
        {"a swap onto an empty cell", {"0.0", "101"}, {1, 0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Evaluate(Board(c.rows), c.swap).matched, c.matched);
    }
}

TEST(Swaps, ABoxOrAChainedFigureIsNeverSwapped) {
    BoardView b = Board({"0B00", "c100"});
    std::vector<Swap> legal;
    LegalSwaps(b, legal);
    for (const Swap& s : legal) {
        EXPECT_TRUE(b.at(s.x, s.y).movable);
        EXPECT_TRUE(b.at(s.x + s.dx, s.y + s.dy).movable);
        EXPECT_TRUE((s.dx == 1 && s.dy == 0) || (s.dx == 0 && s.dy == 1));
    }
    EXPECT_EQ(Evaluate(b, {0, 1, 1, 0}).matched, 0);  // its neighbour is a box
    EXPECT_EQ(Evaluate(b, {0, 0, 1, 0}).matched, 0);  // a chained figure
}

TEST(Swaps, OnlyNeighboursSwap) {
    BoardView b = Board({"0100"});
    EXPECT_EQ(Evaluate(b, {0, 0, 1, 0}).matched, 3);
    EXPECT_EQ(Evaluate(b, {1, 0, 2, 0}).matched, 0);  // two cells apart: no swipe swaps them
    EXPECT_EQ(Evaluate(b, {1, 0, 0, 0}).matched, 0);
    EXPECT_EQ(Evaluate(b, {1, 0, 1, 1}).matched, 0);
}

TEST(Swaps, TargetsLongLinesAndCascadesAreWorthMore) {
    // Two swaps each make a row of three: one of colour 0, one of colour 2.
    BoardView b = Board({"00144122", "33033233"});
    Swap zeros{2, 1, 0, -1}, twos{5, 1, 0, -1};
    ASSERT_EQ(Evaluate(b, zeros).matched, 3);
    ASSERT_EQ(Evaluate(b, twos).matched, 3);
    b.scoreToWin = false;
    b.need[2] = 10;
    EXPECT_GT(Evaluate(b, twos).value, Evaluate(b, zeros).value);
    b.need[2] = 0;
    b.need[0] = 10;
    EXPECT_GT(Evaluate(b, zeros).value, Evaluate(b, twos).value);

    // A row of five beats a row of three.
    BoardView five = Board({"00100", "33033"});
    BoardView three = Board({"00144", "33033"});
    EXPECT_EQ(Evaluate(five, {2, 0, 0, 1}).matched, 5);
    EXPECT_GT(Evaluate(five, {2, 0, 0, 1}).value, Evaluate(three, {2, 0, 0, 1}).value);

    // A special figure in the line fires its blast.
    BoardView special = three;
    special.at(0, 1).special = true;
    EXPECT_GT(Evaluate(special, {2, 0, 0, 1}).value, Evaluate(three, {2, 0, 0, 1}).value);

    // The same line, but after it the fallen 4 4 meet the resting 4: a cascade.
    BoardView cascade = Board({"5445", "1204", "0031"});
    BoardView none = Board({"5445", "1202", "0031"});
    ASSERT_EQ(Evaluate(cascade, {2, 0, 0, 1}).matched, 3);
    ASSERT_EQ(Evaluate(none, {2, 0, 0, 1}).matched, 3);
    EXPECT_GT(Evaluate(cascade, {2, 0, 0, 1}).value, Evaluate(none, {2, 0, 0, 1}).value);

    // A grid cell under the line counts when the level asks for grid cells.
    BoardView grid = Board({"11011", "22122"});
    grid.scoreToWin = false;
    grid.at(0, 1).grid = true;
    int before = Evaluate(grid, {2, 0, 0, 1}).value;
    grid.need[5] = 3;
    EXPECT_GT(Evaluate(grid, {2, 0, 0, 1}).value, before);
}

// A line of four makes nothing a line of three does not: it is worth its
// one more figure, not a bonus. A line of five makes a special figure.
TEST(Swaps, OnlyALineOfFiveIsWorthABonus) {
    for (bool score : {true, false}) {
        SCOPED_TRACE(score ? "score level" : "target level");
        BoardView three = Board({"00144", "33033"}), four = Board({"00100", "33033"});
        four.at(4, 1).kind = 4;  // 0 0 _ 0 | 4: the swap makes 0 0 0 0 with (3, 1)
        four.at(3, 1).kind = 0;
        BoardView five = Board({"00100", "33033"});
        for (BoardView* b : {&three, &four, &five}) b->scoreToWin = score;
        const Swap up{2, 0, 0, 1};
        const SwapWorth w3 = Evaluate(three, up), w4 = Evaluate(four, up), w5 = Evaluate(five, up);
        ASSERT_EQ(w3.matched, 3);
        ASSERT_EQ(w4.matched, 4);
        ASSERT_EQ(w5.matched, 5);
        const int perFigure = score ? 10 : 4;
        EXPECT_EQ(w4.value - w3.value, perFigure);
        EXPECT_GT(w5.value - w4.value, 10 * perFigure);
    }
}

// A score level is won by points: its targets and rings are worth nothing and
// a grid cell's points count. A target level is won by its targets.
TEST(Swaps, TheLevelsWinConditionDecidesWhatCounts) {
    BoardView b = Board({"00144122", "33033233"});
    const Swap zeros{2, 1, 0, -1}, twos{5, 1, 0, -1};
    b.need[2] = 10;
    b.scoreToWin = true;
    EXPECT_EQ(Evaluate(b, twos).value, Evaluate(b, zeros).value);
    b.scoreToWin = false;
    EXPECT_GT(Evaluate(b, twos).value, Evaluate(b, zeros).value + 30);

    // Points from a grid cell under the line on a score level, with no grid target.
    BoardView grid = Board({"11011", "22122"});
    const int bare = Evaluate(grid, {2, 0, 0, 1}).value;
    grid.at(0, 1).grid = true;
    EXPECT_GT(Evaluate(grid, {2, 0, 0, 1}).value, bare);
    grid.scoreToWin = false;
    BoardView bareTargets = Board({"11011", "22122"});
    bareTargets.scoreToWin = false;
    EXPECT_EQ(Evaluate(grid, {2, 0, 0, 1}).value, Evaluate(bareTargets, {2, 0, 0, 1}).value)
        << "no grid target: the cell counts for nothing";
    grid.need[5] = 1;
    EXPECT_GT(Evaluate(grid, {2, 0, 0, 1}).value, Evaluate(bareTargets, {2, 0, 0, 1}).value);

    // A ring above the line comes down: it counts on a target level with rings.
    BoardView ring = Board({"4", "2", "11011", "22122"});
    ring.at(0, 3).ring = true;
    ring.rings = 2;
    BoardView noRing = ring;
    noRing.rings = 0;
    ring.scoreToWin = noRing.scoreToWin = true;
    EXPECT_EQ(Evaluate(ring, {2, 0, 0, 1}).value, Evaluate(noRing, {2, 0, 0, 1}).value);
    ring.scoreToWin = noRing.scoreToWin = false;
    EXPECT_GT(Evaluate(ring, {2, 0, 0, 1}).value, Evaluate(noRing, {2, 0, 0, 1}).value);
}

}  // namespace
}  // namespace puzzle::bots
