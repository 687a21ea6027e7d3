// The move hint: which swap it points at, when it shows and goes, the switch
// that turns it off, and that it leaves the game exactly as it was.
#include <gtest/gtest.h>
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/core/settings.h"
#include "jewel/fade.h"
#include "jewel/hint_move.h"
#include "jewel/register.h"
#include "jewel/move_hint.h"
#include "jewel_fixture.h"

namespace jewel::testing {
namespace {

// Rows from top to bottom: letters are kinds, 'J' a Joker, 's' a special gem
// (its own kind, not swappable), '.' an empty cell.
HintBoard Board(const std::vector<std::string>& rows) {
    // The width comes from the first row, so there must be at least one row and all must be
    // equally long.
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    // Indexed [x][y], column first, with y = 0 at the bottom like the game's cells.
    HintBoard b(static_cast<size_t>(w), std::vector<HintCell>(static_cast<size_t>(h)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Turns the picture upside down: for {"AAB", "CDJ"}, y = 0 reads "CDJ", so the Joker
            // ends up at b[2][0].
            const char ch = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
            HintCell& c = b[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // An empty cell keeps the default HintCell, so these tests also rely on that default
            // meaning empty.
            if (ch == '.') continue;
            c.kind = ch;
            c.joker = ch == 'J';
            c.swappable = ch != 's';
        }
    return b;
}

// Expects a swap of (ax, ay) with (bx, by) that removes `removed` gems. When found is false the
// five numbers are fillers and are not compared.
struct MoveCase {
    const char* what;
    std::vector<std::string> rows;
    bool found;
    int ax, ay, bx, by, removed;
};

class HintMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(HintMoveTest, PointsAtTheSwapThatRemovesMost) {
    const MoveCase& c = GetParam();
    std::optional<HintMove> m = FindHintMove(Board(c.rows));
    ASSERT_EQ(m.has_value(), c.found) << c.what;
    if (!m) return;
    // Compared as one list, so a failure prints the whole move and not just the first wrong
    // number.
    EXPECT_EQ((std::vector<int>{m->ax, m->ay, m->bx, m->by, m->removed}),
              (std::vector<int>{c.ax, c.ay, c.bx, c.by, c.removed}))
        << c.what;
}

// In the first board, swapping (1,0) with (1,1) makes CCC and swapping (1,1) with (1,2) makes AAA;
// both remove three, and the lower one wins. In the last, (0,0) with (1,0) would give DDD in the
// bottom row, but (2,1) with (2,2) fills the top row with five A.
INSTANTIATE_TEST_SUITE_P(
    Boards, HintMoveTest,
    ::testing::Values(MoveCase{"the first of two equal moves", {"ABA", "CAC", "BCB"}, true, 1, 0, 1, 1, 3},
                      MoveCase{"no swap makes a line", {"ABC", "BCA", "CAB"}, false, 0, 0, 0, 0, 0},
                      MoveCase{"a Joker completes a row", {"AAB", "CDJ"}, true, 2, 0, 2, 1, 3},
                      MoveCase{"a special gem is not swapped", {"AsA", "BAB"}, false, 0, 0, 0, 0, 0},
                      MoveCase{"an empty cell ends a run", {"A.AA", "BABC"}, false, 0, 0, 0, 0, 0},
                      MoveCase{"five beat an earlier three", {"AABAA", "CCACC", "DEDDF"}, true, 2, 1, 2, 2, 5}));

// A 5 x 5 board on which swapping (2,2) and (2,3) lines up three A first.
const std::vector<std::string> kOneMove = {"BCDEB", "CDAEC", "AABDE", "DECBD", "EBDCE"};

// Looked up afresh on each call, since every new game brings its own hint object and a kept
// pointer would go stale.
MoveHint* Hint() { return harness::Find<MoveHint>(); }

// Returns with kOneMove on the board, the countdown over and no touch made, so the quiet time can
// build up from here. The layout holds no finished line, so settling does not change it.
Main* QuietGame(uint64_t seed = 1) {
    Main* m = StartGame({.seed = seed});
    Lay(*m, kOneMove);
    FinishCountdown(*m);
    Settle(*m);
    return m;
}

TEST(MoveHintTest, ShowsAfterFiveQuietSecondsOnTheMoveAndGoesAtATouch) {
    Main* m = QuietGame();
    ASSERT_NE(Hint(), nullptr);
    // 240 frames are 4 s, short of the five; the 75 further down bring it to 5.25 s, just past
    // them.
    harness::Step(4 * 60);
    EXPECT_FALSE(Hint()->Showing()) << "too early";
    harness::Step(75);
    ASSERT_TRUE(Hint()->Showing());
    std::vector<engine::Vec2> at;
    // The hint object has one child per cell of the move. Cells are one unit apart with (0,0) at
    // the origin, so the glows' positions read directly as (2,2) and (2,3).
    for (engine::Object* glow : Hint()->gameObject()->children()) {
        EXPECT_TRUE(glow->activeSelf());
        at.push_back(glow->position().xy());
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0].x, 2, 1e-4);
    EXPECT_NEAR(at[0].y, 2, 1e-4);
    EXPECT_NEAR(at[1].x, 2, 1e-4);
    EXPECT_NEAR(at[1].y, 3, 1e-4);

    // The corner cell is not part of the hinted move: a press anywhere on the board is enough, and
    // it works before the finger lifts.
    PressCell(0, 0);
    EXPECT_FALSE(Hint()->Showing()) << "a touch takes the hint away";
    Release();
    EXPECT_FALSE(Hint()->Showing());
    (void)m;
}

// Both waits last 8 s, well over the five, so a hint that ignored the setting or the pause would
// have appeared.
TEST(MoveHintTest, NeverShowsWhenSwitchedOffOrPaused) {
    Main* m = QuietGame();
    engine::Settings().SetInt(kHintsKey, 0);
    harness::Step(8 * 60);
    EXPECT_FALSE(Hint()->Showing()) << "switched off";
    engine::Settings().SetInt(kHintsKey, 1);
    // Set before another frame runs, so there is no frame in which hints are on and the game is
    // not paused.
    m->isPaused = true;
    harness::Step(8 * 60);
    EXPECT_FALSE(Hint()->Showing()) << "paused";
    m->isPaused = false;
    harness::Step(6 * 60);
    EXPECT_TRUE(Hint()->Showing()) << "the quiet time starts again after the pause";
}

// The same game with and without hints: same board, clock, score and random draws.
TEST(MoveHintTest, ChangesNothingInTheGame) {
    // Plays one fixed script: same seed, board, frame count and taps, with the hint setting as the
    // only difference. It returns plain results, because the second run replaces the first game.
    auto play = [](bool hints) {
        Main* m = StartGame({.seed = 7, .configure = [hints](Main&) {
                                 engine::Settings().SetInt(kHintsKey, hints ? 1 : 0);
                             }});
        Lay(*m, kOneMove);
        FinishCountdown(*m);
        Settle(*m);
        harness::Step(7 * 60);
        // Guards the comparison: without it the two runs would also match if the hint had never
        // appeared.
        EXPECT_EQ(Hint()->Showing(), hints);
        TapCell(2, 2);
        TapCell(2, 3);
        Settle(*m);
        // The random number is drawn at the end on purpose: it matches between runs only if both
        // have used up the same number of draws.
        return std::make_tuple(Read(*m), m->_scoreTotal, m->timing, engine::Random::Value());
    };
    auto on = play(true);
    auto off = play(false);
    EXPECT_EQ(std::get<0>(on), std::get<0>(off));
    EXPECT_EQ(std::get<1>(on), std::get<1>(off));
    // Equal scores could both be zero; this makes sure the swap really took place.
    EXPECT_GT(std::get<1>(on), 0) << "the hinted swap scored";
    EXPECT_FLOAT_EQ(std::get<2>(on), std::get<2>(off));
    EXPECT_EQ(std::get<3>(on), std::get<3>(off)) << "the hint drew no random number";
}

TEST(HintToggleTest, TheTitleSwitchTurnsHintsOffAndOn) {
    harness::Reset(2);
    jewel::RegisterScenes();
    harness::Load("jewel/MainMenu");
    engine::Object* button = engine::FindObjectByName("HintsButton");
    ASSERT_NE(button, nullptr);
    engine::Object* text = engine::FindObjectByName("HintsText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(TextOf(text), "Hints: on");
    // The store was just reset, so this tests the default used when no setting has been saved.
    EXPECT_TRUE(HintsOn()) << "on until switched off";
    harness::TapWorld(button->position());
    EXPECT_FALSE(HintsOn());
    // With 1 as the fallback, a 0 can only come from a value the switch has stored.
    EXPECT_EQ(engine::Settings().GetInt(kHintsKey, 1), 0);
    EXPECT_EQ(TextOf(text), "Hints: off");
    EXPECT_EQ(engine::Scenes::Active()->name, "MainMenu") << "the switch does not start a game";
    harness::TapWorld(button->position());
    EXPECT_TRUE(HintsOn());
    EXPECT_EQ(TextOf(text), "Hints: on");
}

// The pause menu carries the same switch: it flips the same setting, and
// moves in and out with the menu.
TEST(HintToggleTest, ThePauseMenuSwitchTurnsHintsOffAndOn) {
    harness::Reset(2);
    jewel::RegisterScenes();
    // Marks the card as seen; otherwise the countdown would wait for a press.
    engine::Settings().SetInt("Tutorial", 1);
    harness::Load("jewel/Rush");
    Main* m = harness::Find<Main>();
    ASSERT_NE(m, nullptr);
    harness::Step();
    FinishCountdown(*m);
    Settle(*m);
    engine::Object* button = engine::FindObjectByName("HintsButton");
    ASSERT_NE(button, nullptr);
    // Taken before pausing, while the switch is still parked above the view with the rest of the
    // menu.
    const float away = button->position().y;
    harness::TapWorld(m->_PauseButton->position());
    harness::Step(60);
    EXPECT_LT(button->position().y, away - 5) << "in with the pause menu";
    engine::Object* text = engine::FindObjectByName("HintsText");
    EXPECT_EQ(TextOf(text), "Hints: on");
    // The menu is in place and time stands still by now, so the switch has to answer taps without
    // the clock running.
    harness::TapWorld(button->position());
    EXPECT_FALSE(HintsOn());
    EXPECT_EQ(engine::Settings().GetInt(kHintsKey, 1), 0);
    EXPECT_EQ(TextOf(text), "Hints: off");
    EXPECT_TRUE(m->isPaused) << "the switch leaves the game paused";
    harness::TapWorld(button->position());
    EXPECT_TRUE(HintsOn());
}

}  // namespace
}  // namespace jewel::testing
