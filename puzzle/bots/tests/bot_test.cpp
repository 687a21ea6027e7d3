// The bots on the real game scene: they play through the input queue only.
#include "puzzle/bots/bot.h"
#include <gtest/gtest.h>
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"
#include "puzzle/register.h"
#include "support/harness.h"

namespace puzzle::bots {
namespace {

// Plays whole levels of the real game scene with bots made by name, and checks that a level is
// won, that swipes are swaps the board counts, that a seed fixes the game, and which names make a
// bot. Each game needs Open first and then a new bot. The win and seed tests leave the frames to
// PlayToEnd, while the swipe test steps them itself to see the board between the bot's choice and
// its effect.
constexpr float kDt = 1.0f / 60.0f;
constexpr long kCap = 60L * 60 * 5;

class BotTest : public ::testing::Test {
 protected:
    void Open(int level, uint64_t seed) {
        harness::Reset(seed);
        RegisterScenes();
        ApplyCommandLineLevel(level);
        engine::Scenes::Load("puzzle/Game");
    }
};

TEST_F(BotTest, GreedyWinsTheFirstLevel) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        Open(1, seed);
        auto bot = MakeBot("greedy", seed);
        BotResult r = PlayToEnd(*bot, kCap, kDt);
        EXPECT_TRUE(r.ended);
        EXPECT_TRUE(r.won);
        EXPECT_GT(r.score, 0);
        EXPECT_GT(r.swipes, 0);
        EXPECT_GE(r.movesLeft, 0);
    }
}

// Every random swipe starts on a movable figure, runs along one axis toward a
// movable neighbour, and the board takes it as a swap (one move used).
TEST_F(BotTest, RandomSwipesAreLegalSwaps) {
    for (int level : {1, 4, 9}) {
        SCOPED_TRACE(level);
        Open(level, 21);
        auto bot = MakeBot("random", 21);
        auto* g = engine::FindObjectOfType<GlobalM>();
        auto* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        size_t checked = 0;
        int movesBefore = -1;
        // BeforeFrame runs ahead of StepFrame, so a swipe it has just added is checked against the
        // board it was chosen on.
        for (long f = 1; f <= kCap && bot->BeforeFrame(f); ++f) {
            if (bot->swipes().size() > checked) {
                const auto& s = bot->swipes().back();
                ++checked;
                BoardView b;
                ReadBoard(b);
                engine::Vec3 a = cam->ScreenToWorldPoint({s.from.x, s.from.y, 0});
                engine::Vec2 d = s.to - s.from;
                int x = 0, y = 0;
                ASSERT_TRUE(CellOf(a, x, y));
                EXPECT_TRUE(b.at(x, y).movable);
                // Exactly one component may be zero: (12, 0) passes, while (0, 0) and (5, 5) both
                // fail.
                EXPECT_TRUE((d.x == 0) != (d.y == 0)) << "along one axis";
                // Only the sign of the drag counts: from cell (3, 5) with d = (0, -40) the
                // neighbour is (3, 4).
                int nx = x + (d.x > 0 ? 1 : d.x < 0 ? -1 : 0), ny = y + (d.y > 0 ? 1 : d.y < 0 ? -1 : 0);
                ASSERT_TRUE(BoardView::Inside(nx, ny));
                EXPECT_TRUE(b.at(nx, ny).movable);
                // Each swipe is confirmed when the next one comes. With 20 moves left at the
                // first, movesBefore becomes 19, and the counter must read 19 at the second. The
                // starting -1 skips the first swipe, which has none before it.
                if (movesBefore >= 0) {
                    EXPECT_EQ(g->moves, movesBefore) << "the previous swipe was not taken as a move";
                }
                movesBefore = g->moves - 1;
            }
            engine::StepFrame(kDt);
        }
        // Without this, a bot that never swiped would pass with nothing checked.
        EXPECT_GT(checked, 5u);
    }
}

TEST_F(BotTest, TheSameSeedPlaysTheSameGame) {
    for (const char* name : {"greedy", "random", "strong:3"}) {
        SCOPED_TRACE(name);
        std::vector<PuzzleBot::Swipe> first;
        BotResult a, b, c;
        Open(2, 9);
        auto bot = MakeBot(name, 9);
        a = PlayToEnd(*bot, kCap, kDt);
        first = bot->swipes();
        Open(2, 9);
        bot = MakeBot(name, 9);
        b = PlayToEnd(*bot, kCap, kDt);
        // Equal sizes are asserted, not just expected, because the loop indexes both lists.
        ASSERT_EQ(bot->swipes().size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(bot->swipes()[i].frame, first[i].frame);
            EXPECT_EQ(bot->swipes()[i].from, first[i].from);
        }
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.frames, b.frames);
        Open(2, 10);
        bot = MakeBot(name, 10);
        c = PlayToEnd(*bot, kCap, kDt);
        EXPECT_TRUE(c.frames != a.frames || c.score != a.score) << "another seed, another game";
    }
}

TEST(BotNames, TheBotsAndTheStrengthsThatExist) {
    for (const char* name : {"greedy", "random", "strong", "strong:1", "strong:4", "strong:32"}) {
        SCOPED_TRACE(name);
        auto bot = MakeBot(name, 1);
        ASSERT_NE(bot, nullptr);
        // Strength 4 is reported without its number, the same as plain "strong".
        EXPECT_EQ(bot->name(), std::string(name) == "strong:4" ? "strong" : name);
    }
    for (const char* name : {"Greedy", "", "strong:", "strong:0", "strong:33", "strong:07", "strong:x", "strong:1x",
                             "strong 2", "strong:100"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MakeBot(name, 1), nullptr);
    }
}

}  // namespace
}  // namespace puzzle::bots
