// The highest tile and the best ever under the merge board.
#include "arcade/merge/merge_best.h"
#include "engine/core/settings.h"
#include "merge_board.h"

namespace merge::testing {
namespace {

using engine::Settings;

// Adds a reload with a chosen stored record to the emptied board of the base class.
class MergeBestShown : public MergeBoard {
 protected:
    void Open(int storedBest) {
        harness::Reset(7);
        // The record must be stored before the scene loads, because MergeBest reads it once, in
        // Start.
        if (storedBest > 0) Settings().SetInt(kBestKey, storedBest);
        RegisterScenes();
        harness::Load("merge/Merge");
        gm = harness::Find<TwoGM>();
        record = harness::Find<MergeBest>();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(record, nullptr);
        Clear();
    }
    MergeBest* record = nullptr;
};

TEST_F(MergeBestShown, ShowsTheHighestTileAndKeepsTheBestFromGoingDown) {
    Open(16);
    EXPECT_EQ(record->bestTxt->text, "16");
    EXPECT_LE(record->highest, 4);  // the opening tiles

    Put(0, 0, 8);
    harness::Step();
    EXPECT_EQ(record->tileTxt->text, "8");
    EXPECT_EQ(Settings().GetInt(kBestKey), 16);

    Put(1, 0, 16);
    Put(2, 0, 16);
    // The row 8 16 16 . . becomes 8 . . . 32: the 8 is blocked at its only turn, and the merged
    // tile travels on to the edge.
    gm->Spend(0);  // 16 + 16 merge into 32
    harness::Step();
    EXPECT_EQ(record->highest, 32);
    EXPECT_EQ(Settings().GetInt(kBestKey), 32);
    EXPECT_EQ(record->bestTxt->text, "32");

    // Clear also steps a frame, so MergeBest has looked at the empty board by the next check.
    Clear();  // the tile reached stays reached
    EXPECT_EQ(record->tileTxt->text, "32");
}

TEST_F(MergeBestShown, TheBestOutlivesTheGame) {
    Open(0);
    Put(3, 3, 64);
    harness::Step();
    EXPECT_EQ(Settings().GetInt(kBestKey), 64);
    // Loading again without a harness reset keeps the settings, so the new MergeBest starts from
    // 64 while its own highest starts over.
    harness::Load("merge/Merge");
    harness::Step();
    record = harness::Find<MergeBest>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bestTxt->text, "64");
    EXPECT_LE(record->highest, 4);
}

}  // namespace
}  // namespace merge::testing
