// The merge round's score and its end card.
#include "arcade/merge/merge_score.h"
#include "engine/core/settings.h"
#include "merge_board.h"

namespace merge::testing {
namespace {

using engine::Settings;

// Adds the scene's score component to the board fixture. Because scores are worked out from the
// change between frames, tests place tiles, let a frame pass, and only then sweep.
class MergeRound : public MergeBoard {
 protected:
    void SetUp() override {
        MergeBoard::SetUp();
        round = harness::Find<MergeScore>();
        ASSERT_NE(round, nullptr);
        ASSERT_NE(round->endCard.get(), nullptr);
    }
    // Fills the board from rows of values, top row first.
    void Board(const std::vector<std::vector<int>>& rows) {
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x]) Put(x, y, rows[y][x]);
        // MergeScore records the placed tiles in this frame, so that the next one counts only what
        // the sweep did.
        harness::Step();
    }
    MergeScore* round = nullptr;
};

TEST_F(MergeRound, AMergeScoresTheValueItMakesEachStepOfAChainToo) {
    struct Case {
        std::vector<int> row;
        int scored;
    };
    // Second row: the worth before is 4, from the 4 alone; the final 8 is worth 2 * 8 = 16, so 12
    // is scored. The spawned tile's worth is taken off.
    const Case cases[] = {
        {{2, 2, 0, 0, 0}, 4},    // one merge into 4
        {{2, 2, 4, 0, 0}, 12},   // 4, then 4 + 4 into 8 in the same sweep
        {{2, 4, 0, 0, 0}, 0},    // nothing merges
        {{4, 4, 8, 16, 0}, 56},  // 8, 16, 32
    };
    for (const Case& c : cases) {
        Clear();
        // A frame with the cleared board makes the component forget the last case's tiles; the
        // score itself runs on, hence the difference below.
        harness::Step();
        int before = round->score;
        Board({c.row});
        gm->Spend(0);
        harness::Step();
        EXPECT_EQ(round->score - before, c.scored) << c.row[0] << " " << c.row[1] << " " << c.row[2];
    }
    EXPECT_EQ(round->scoreTxt->text, std::to_string(round->score));
    EXPECT_EQ(Settings().GetInt(kScoreBestKey), round->score) << "a first round sets the best";
}

TEST_F(MergeRound, ALockedBoardEndsTheRoundAfterAMomentAndTakesNoMoreDrags) {
    // Stored before the load so that the new scene starts with this best. Loading replaces the
    // objects, so gm and round are looked up again.
    Settings().SetInt(kScoreBestKey, 1000);
    harness::Load("merge/Merge");
    gm = harness::Find<TwoGM>();
    round = harness::Find<MergeScore>();
    Clear();
    // Full, and no two neighbours equal.
    Board({{2, 4, 8, 16, 32}, {4, 8, 16, 32, 64}, {2, 4, 8, 16, 32}, {4, 8, 16, 32, 64}, {2, 4, 8, 16, 32}});
    EXPECT_TRUE(round->over);
    EXPECT_FALSE(gm->enabled()) << "no more drags";
    EXPECT_FALSE(round->endCard->shown) << "a moment to see the board first";
    // These frames have to outlast endDelay, 0.9 seconds.
    harness::Step(60);
    ASSERT_TRUE(round->endCard->shown);
    EXPECT_EQ(round->endCard->titleTxt->text, "NO MOVES LEFT");
    EXPECT_EQ(round->endCard->scoreTxt->text, std::to_string(round->score));
    EXPECT_EQ(round->endCard->bestTxt->text, "1000");
    EXPECT_FALSE(round->endCard->newBestMark->activeSelf());
}

TEST_F(MergeRound, ABoardWithAnEqualPairGoesOn) {
    // The only equal neighbours are the two 64s ending the last row, so the lose test has to look
    // as far as cell (3, 4).
    Board({{2, 4, 8, 16, 32}, {8, 16, 32, 64, 2}, {2, 4, 8, 16, 4}, {4, 8, 16, 32, 8}, {8, 16, 32, 64, 64}});
    harness::Step(120);
    EXPECT_FALSE(round->over);
    EXPECT_TRUE(gm->enabled());
    EXPECT_FALSE(round->endCard->shown);
}

}  // namespace
}  // namespace merge::testing
