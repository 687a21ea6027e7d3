// Swipes and taps on the board, swaps and swap-backs.
#include <functional>
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

using engine::Vec2;

class InputTest : public BoardTest {};

TEST_F(InputTest, SwipeNeedsMoreThanSevenPixelsAlongTheLargerAxis) {
    struct Case {
        const char* name;
        Vec2 delta;
        const char* bottom;  // bottom row after the swipe settled
        int movesUsed;
    };
    // The figure at column 1 ('1') is swiped; nothing lines up, so a swap is reverted.
    const std::vector<Case> cases{
        {"7 px right", {7, 0}, "0123", 0},
        {"8 px right", {8, 0}, "0123", 1},
        {"8 px left", {-8, 0}, "0123", 1},
        {"diagonal, x larger", {9, 8}, "0123", 1},
        {"equal components go horizontal", {8, 8}, "0123", 1},
        {"diagonal, y larger, up", {3, 9}, "0123", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build({});
        Rows({"4040", "0123"});
        int moves = g->moves;
        FigureM* held = At(1, 7);
        FigureM* other = c.delta.y > std::fabs(c.delta.x) ? At(1, 6) : c.delta.x > 0 ? At(2, 7) : At(0, 7);
        engine::Vec3 otherAt = other->gameObject()->position();
        Swipe(1, 7, c.delta);
        // The held figure travels to its neighbour's place (and back).
        EXPECT_EQ(held->moveRight, c.movesUsed == 1);
        if (c.movesUsed) {
            EXPECT_LT(Vec3Dist(held->goalMove, otherAt), 0.01f);
        }
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Row(7), std::string(c.bottom) + "....");
        EXPECT_EQ(g->moves, moves - c.movesUsed);
    }
}

TEST_F(InputTest, SwapThatMakesALineStaysAndRemovesIt) {
    Rows({"0100", "1033"});
    int moves = g->moves;
    Swipe(1, 7, {0, 20});  // the 0 at (1,7) goes up: a line of four 0s
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g->moves, moves - 1);
    EXPECT_EQ(g->nowFigure[0], 4);
    EXPECT_EQ(Row(6), "........");
    EXPECT_EQ(Row(7), "1133....");
}

TEST_F(InputTest, TapTapSwapsNeighboursAndTapsClearTheSelection) {
    Rows({"0123"});
    Tap(0, 7);
    EXPECT_EQ(m->selectFigura.get(), At(0, 7)->gameObject());
    Tap(0, 7);  // the same figure again
    EXPECT_EQ(m->selectFigura, nullptr);
    Tap(0, 7);
    Tap(3, 7);  // not a neighbour
    EXPECT_EQ(m->selectFigura, nullptr);
    EXPECT_TRUE(Idle());

    int moves = g->moves;
    Tap(1, 7);
    Tap(2, 7);
    EXPECT_FALSE(m->control);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "0123....");  // reverted: no line
    EXPECT_EQ(g->moves, moves - 1);
}

TEST_F(InputTest, MouseClicksWorkLikeTaps) {
    Rows({"1011"});
    harness::Click(Screen(1, 7));
    harness::Click(Screen(1, 6));  // a click on nothing keeps the selection
    EXPECT_EQ(m->selectFigura.get(), At(1, 7)->gameObject());
    harness::Click(Screen(0, 7));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "0.......");
}

TEST_F(InputTest, MouseDragSwipesLikeAFinger) {
    Rows({"1011"});
    engine::Vec2 a = Screen(1, 7);
    engine::Input::PointerMove(a);
    engine::Input::ButtonDown(0);
    harness::Step();
    engine::Input::PointerMove(a + engine::Vec2{-12, 0});
    harness::Step();
    engine::Input::ButtonUp(0);
    harness::Step();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "0.......");
}

TEST_F(InputTest, ChainedAndBoxedFiguresCannotBeSwapped) {
    Rows({"0a1B2"});
    int moves = g->moves;
    Swipe(0, 7, {20, 0});   // toward the chained figure
    Swipe(1, 7, {-20, 0});  // the chained figure itself
    Swipe(2, 7, {20, 0});   // toward the box
    Tap(2, 7);
    Tap(3, 7);  // a box is never selected or swapped by taps
    Tap(1, 7);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g->moves, moves);
    EXPECT_EQ(Row(7), "0a1B2...");
}

TEST_F(InputTest, BombSwapClearsTheColourWithoutAMove) {
    Rows({"1.1.1", "X0203"});
    int moves = g->moves;
    int score = g->score;
    Swipe(0, 7, {20, 0});  // the bomb against a 0: every 0 goes, the bomb too
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g->moves, moves);
    EXPECT_GT(g->score, score);
    EXPECT_EQ(g->nowFigure[0], 0);  // a colour clear is not credited
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (FigureM* f = At(x, y)) {
                EXPECT_TRUE(f->tipe != 0 && !f->almaze) << x << "," << y;
            }
}

TEST_F(InputTest, TwoBombsSwapLikeOrdinaryFigures) {
    Rows({"XX1"});
    int moves = g->moves;
    Swipe(0, 7, {20, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(g->moves, moves - 1);
    EXPECT_EQ(Row(7), "XX1.....");
}

TEST_F(InputTest, SwapThroughOneFigureOnlyIsNotReverted) {
    // Swapping the 0 at (3,7) left with the 1: the 0s line up, the 1 survives.
    Rows({"00103"});
    Swipe(3, 7, {-20, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "...13...");
    EXPECT_EQ(g->nowFigure[0], 3);
}

TEST_F(InputTest, PauseKeepsSwipesAndTapsOffTheBoard) {
    struct Case {
        const char* name;
        std::function<void()> input;
    };
    const std::vector<Case> cases{
        {"swipe",
         [this] {
             Swipe(1, 7, {20, 0});
         }},
        {"tap and tap a neighbour",
         [this] {
             Tap(1, 7);
             Tap(2, 7);
         }},
        {"mouse drag",
         [this] {
             engine::Vec2 a = Screen(1, 7);
             engine::Input::PointerMove(a);
             engine::Input::ButtonDown(0);
             harness::Step();
             engine::Input::PointerMove(a + engine::Vec2{20, 0});
             harness::Step();
             engine::Input::ButtonUp(0);
             harness::Step();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build({});
        Rows({"4040", "1023"});  // no line anywhere: a swap would be a plain one, reverted
        ASSERT_TRUE(Settle());
        int moves = g->moves;
        g->pause = true;  // the flag alone, no window over the board
        c.input();
        harness::Step(20);
        EXPECT_EQ(g->moves, moves);
        EXPECT_EQ(m->selectFigura, nullptr);
        EXPECT_TRUE(Idle());
        EXPECT_EQ(Row(7), "1023....");
        g->pause = false;  // the same input plays once the pause is over
        c.input();
        EXPECT_EQ(g->moves, moves - 1);
    }
}

}  // namespace
}  // namespace puzzle::testing
