// The strong bot on the real game scene: it plays its candidates in forked
// copies of the game and keeps the best, through the input queue only.
#include "puzzle/bots/strong.h"
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cerrno>
#include "engine/core/settings.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"
#include "puzzle/register.h"
#include "support/harness.h"

namespace puzzle::bots {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr long kCap = 60L * 60 * 5;

class StrongTest : public ::testing::Test {
 protected:
    // `allMoves`: the level's score is put out of reach, so every move is
    // played; `moves`: the level's moves, when above 0.
    void Open(int level, uint64_t seed, int boosters = -1, bool allMoves = false, int moves = 0) {
        harness::Reset(seed);
        RegisterScenes();
        if (boosters >= 0)
            for (const char* key : {"bomb", "random", "mover", "delite"}) engine::Settings().SetInt(key, boosters);
        ApplyCommandLineLevel(level);
        if (allMoves) GlobalM::winScoreStart = 1 << 30;
        if (moves > 0) GlobalM::movesStart = moves;
        engine::Scenes::Load("puzzle/Game");
    }
    BotResult Play(const std::string& bot, int level, uint64_t seed, bool allMoves = false, int moves = 0) {
        Open(level, seed, -1, allMoves, moves);
        auto b = MakeBot(bot, seed);
        return PlayToEnd(*b, kCap, kDt);
    }
    // Every copy of the game a trial forked has been reaped.
    static void ExpectNoChildLeft() {
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
};

// On score levels whose score is out of reach, where both bots play every
// move, the strong bot's mean score is above the greedy bot's.
TEST_F(StrongTest, ScoresMoreThanTheGreedyBot) {
    for (int level : {10, 11, 17}) {
        SCOPED_TRACE(level);
        long strong = 0, greedy = 0;
        for (uint64_t seed : {1u, 2u}) {
            strong += Play("strong", level, seed, true).score;
            ExpectNoChildLeft();
            greedy += Play("greedy", level, seed, true).score;
        }
        EXPECT_GT(strong, greedy * 11 / 10);
    }
}

// A target level ends the moment its targets are met, and its stars come
// from the score: given far more moves than its one colour target takes
// (level 1 with 60), the strong bot spends the spare ones on points and
// still wins, with fewer moves left and more points than the greedy bot.
TEST_F(StrongTest, SpendsSpareMovesOnPointsAndStillWins) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const BotResult strong = Play("strong", 1, seed, false, 60);
        ExpectNoChildLeft();
        const BotResult greedy = Play("greedy", 1, seed, false, 60);
        ASSERT_FALSE(GlobalM::scoreToWinStart);
        EXPECT_TRUE(strong.won);
        EXPECT_TRUE(greedy.won);
        EXPECT_LT(strong.movesLeft, greedy.movesLeft);
        EXPECT_GT(strong.score, greedy.score);
    }
}

// Level 14 (two colour targets and a ring) is won for every seed of the table,
// where the greedy bot loses some.
TEST_F(StrongTest, WinsAChosenLevelForEverySeed) {
    int greedyWins = 0;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // Won, though perhaps with its last move: the moves it can spare go on points.
        EXPECT_TRUE(Play("strong", 14, seed).won);
        greedyWins += Play("greedy", 14, seed).won ? 1 : 0;
    }
    EXPECT_LT(greedyWins, 6);
}

// The trials share out a budget of strength x 20 over the level's moves.
TEST_F(StrongTest, TrialsStayWithinTheBudget) {
    for (int strength : {1, 3, 5}) {
        SCOPED_TRACE(strength);
        Open(10, 4);
        auto bot = MakeBot("strong:" + std::to_string(strength), 4);
        BotResult r = PlayToEnd(*bot, kCap, kDt);
        EXPECT_TRUE(r.ended);
        const long trials = static_cast<StrongBot*>(bot.get())->trials();
        EXPECT_LE(trials, 20L * strength);
        if (strength == 1) EXPECT_EQ(trials, 0) << "one candidate: nothing to compare";
        else EXPECT_GT(trials, 10L * strength);
    }
}

// With boosters it taps the tool bar: charges are used, never below zero, and
// never with none left (which would ask for an advert). Without, it leaves
// them alone.
TEST_F(StrongTest, UsesTheToolsOnlyWhenAllowed) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Open(10, 3, 2, true);
        auto bot = MakeBot("strong", 3);
        static_cast<StrongBot*>(bot.get())->UseBoosters(allowed);
        auto* m = engine::FindObjectOfType<MatchGM>();
        ASSERT_NE(m, nullptr);
        BotResult r = PlayToEnd(*bot, kCap, kDt);
        EXPECT_TRUE(r.ended);
        const int left = m->kbomb + m->krandom + m->kmover + m->kdelite;
        for (int n : {m->kbomb, m->krandom, m->kmover, m->kdelite}) EXPECT_GE(n, 0);
        if (allowed) EXPECT_LT(left, 8);
        else EXPECT_EQ(left, 8);
        EXPECT_EQ(engine::Settings().GetInt("bomb") + engine::Settings().GetInt("random") +
                      engine::Settings().GetInt("mover") + engine::Settings().GetInt("delite"),
                  left);
        ExpectNoChildLeft();
    }
}

}  // namespace
}  // namespace puzzle::bots
