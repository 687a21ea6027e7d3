// Lines cleared and the best beside the title of the block scene.
#include "arcade/blocks/lines_record.h"
#include "blocks_board.h"
#include "engine/core/settings.h"

namespace blocks::testing {
namespace {

using engine::Settings;

class BlocksBest : public BlocksBoard {
 protected:
    // Starts over after the fixture's SetUp, because LinesRecord reads the stored best in Start:
    // the value has to be in the settings before the scene loads.
    void Open(int storedBest) {
        harness::Reset(3);
        if (storedBest > 0) Settings().SetInt(kBestKey, storedBest);
        RegisterScenes();
        harness::Load("blocks/Blocks");
        harness::Step();
        gm = harness::Find<GMTet>();
        record = harness::Find<LinesRecord>();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(record, nullptr);
    }
    // The first step lets LinesRecord note the new piece's squares as waiting. The drop then
    // happens between frames, and the second step compares the boards and counts.
    void DropAt(std::vector<Cell> cells, Cell at) {
        FigureTet* f = Piece(std::move(cells));
        Over(f, at);
        harness::Step();
        f->Drop();
        harness::Step();
    }
    LinesRecord* record = nullptr;
};

TEST_F(BlocksBest, CountsEveryClearedLineAndRaisesTheStoredBestOnlyPastIt) {
    Open(2);
    EXPECT_EQ(record->linesTxt->text, "0");
    EXPECT_EQ(record->bestTxt->text, "2");

    // Leaves (0,0), (1,0) and (0,1) open, which are the three cells the next piece covers.
    for (int i = 2; i < 10; ++i) {
        Fill(i, 0);
        Fill(0, i);
    }
    DropAt({{0, 0}, {1, 0}, {0, 1}}, {0, 0});  // a row and a column at once
    EXPECT_EQ(record->lines, 2);
    EXPECT_EQ(record->linesTxt->text, "2");
    EXPECT_EQ(Settings().GetInt(kBestKey), 2);  // equal: not lowered, not raised

    DropAt({{0, 0}}, {7, 7});  // clears nothing
    EXPECT_EQ(record->lines, 2);

    for (int x = 0; x < 10; ++x)
        if (x != 3) Fill(x, 5);
    // The third line passes the stored 2, so the setting and the label both rise to 3.
    DropAt({{0, 0}}, {3, 5});
    EXPECT_EQ(record->lines, 3);
    EXPECT_EQ(Settings().GetInt(kBestKey), 3);
    EXPECT_EQ(record->bestTxt->text, "3");
}

TEST_F(BlocksBest, ANewGameStartsAtZeroUnderAHigherStoredBest) {
    Open(40);
    // Row 9 is the bottom row; the drop at (0,9) completes it.
    for (int x = 1; x < 10; ++x) Fill(x, 9);
    DropAt({{0, 0}}, {0, 9});
    EXPECT_EQ(record->lines, 1);
    EXPECT_EQ(Settings().GetInt(kBestKey), 40);
    EXPECT_EQ(record->bestTxt->text, "40");
}

}  // namespace
}  // namespace blocks::testing
