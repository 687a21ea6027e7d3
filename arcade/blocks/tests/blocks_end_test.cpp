// The end of a game of blocks (no waiting piece fits) and the tray drawing.
#include <algorithm>
#include "arcade/blocks/lines_record.h"
#include "arcade/blocks/no_room_end.h"
#include "arcade/blocks/tray_view.h"
#include "blocks_board.h"
#include "engine/core/input.h"
#include "engine/render/sprite.h"

namespace blocks::testing {
namespace {

// Adds the end-of-game behaviour to the board fixture. Both gm and end point into the loaded
// scene, so a test that loads the scene again must look up whichever it goes on using.
class BlocksEnd : public BlocksBoard {
 protected:
    void SetUp() override {
        // The base loads the scene, so it has to run before anything in it can be found.
        BlocksBoard::SetUp();
        end = harness::Find<NoRoomEnd>();
        ASSERT_NE(end, nullptr);
    }
    // Every cell taken but those in `free`.
    void FillAllBut(const std::vector<Cell>& free) {
        // Full lines stay standing, because squares put in this way do not go through a drop. With
        // (4, 4) as the only hole, nine rows and nine columns are complete and still there.
        for (int x = 0; x < GMTet::kSize; ++x)
            for (int y = 0; y < GMTet::kSize; ++y)
                if (std::find(free.begin(), free.end(), Cell{x, y}) == free.end()) Fill(x, y);
    }
    // Replaces the dealt pieces with pieces of these shapes.
    void Tray(const std::vector<std::vector<Cell>>& shapes) {
        for (FigureTet* f : Pieces()) engine::Destroy(f->gameObject());
        // A frame passes so that the destroyed pieces are gone before the new ones are made.
        harness::Step();
        for (const auto& s : shapes) Piece(s);
    }
    NoRoomEnd* end = nullptr;
};

// Asks the fit question directly, without a drop or an end of the game, so only the given piece
// counts and the dealt ones in the tray do not matter.
TEST_F(BlocksEnd, FitsSomewhereReadsThePieceShapeAgainstTheBoard) {
    struct Case {
        const char* what;
        std::vector<Cell> free;
        std::vector<Cell> piece;
        bool fits;
    };
    // In the corner case the shape moved by (8, 8) covers (9, 8), (8, 9) and (9, 9). Its own cell
    // (0, 0) holds no square, so it fits although (8, 8) is taken.
    const Case cases[] = {
        {"a dot in the one hole", {{4, 4}}, {{0, 0}}, true},
        {"a bar of two in a hole of one", {{4, 4}}, {{0, 0}, {1, 0}}, false},
        {"a bar of two across two holes", {{4, 4}, {5, 4}}, {{0, 0}, {1, 0}}, true},
        {"an upright bar in a flat gap", {{4, 4}, {5, 4}}, {{0, 0}, {0, 1}}, false},
        {"a corner at the board's edge", {{9, 8}, {8, 9}, {9, 9}}, {{1, 0}, {0, 1}, {1, 1}}, true},
        {"a piece without squares, as a drop would place it", {{4, 4}}, {}, true},
    };
    for (const Case& c : cases) {
        // Each case needs an empty board to start from, and the reload makes a new manager, so gm
        // is fetched again.
        harness::Load("blocks/Blocks");
        gm = harness::Find<GMTet>();
        FillAllBut(c.free);
        FigureTet* f = Piece(c.piece);
        EXPECT_EQ(NoRoomEnd::FitsSomewhere(*gm, NoRoomEnd::Footprint(*f, gm->sizeGrid)), c.fits) << c.what;
    }
}

TEST_F(BlocksEnd, TheGameEndsOnlyWhenNoWaitingPieceFits) {
    // The holes lie in row 0 at columns 0, 2 and 4. The flat bar would need two neighbouring
    // columns and the upright one a hole in row 1, so the dot alone keeps the game going.
    Tray({{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{0, 0}}});
    FillAllBut({{0, 0}, {2, 0}, {4, 0}});  // three holes apart: the dot still fits
    harness::Step(60);
    EXPECT_FALSE(end->over);
    EXPECT_TRUE(gm->enabled());

    Tray({{{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}});  // nothing fits
    harness::Step();
    EXPECT_TRUE(end->over);
    EXPECT_FALSE(gm->enabled()) << "no more drags";
    // The end is flagged after one frame, but the card is checked only after sixty more, which
    // leaves time for it to appear.
    harness::Step(60);
    ASSERT_TRUE(end->endCard->shown);
    EXPECT_EQ(end->endCard->titleTxt->text, "NO ROOM LEFT");
    EXPECT_EQ(end->endCard->scoreTxt->text, std::to_string(harness::Find<LinesRecord>()->lines));
}

TEST_F(BlocksEnd, AWaitingPieceShowsSmallInTheTrayAndFullSizeWhenHeld) {
    FigureTet* f = Pieces().at(0);
    auto* tray = f->GetComponent<TrayView>();
    ASSERT_NE(tray, nullptr);
    // Counts the squares of the piece whose own sprite is enabled, which is what SquareLook
    // switches.
    auto squaresShown = [f] {
        int shown = 0;
        for (auto& b : f->boxes) shown += b->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled();
        return shown;
    };
    harness::Step();
    EXPECT_TRUE(tray->view->activeSelf());
    EXPECT_EQ(squaresShown(), 0);
    // Pressed on its slot, away from the full-size squares: the piece is taken.
    engine::Vec3 slot = tray->view->GetChild(0)->position();
    // The slot position was read before the press, since the drawing is switched off once the
    // piece is held. The release below uses the same point.
    engine::Input::TouchBegin(0, harness::ScreenOf(slot));
    harness::Step();
    ASSERT_EQ(gm->movFigNow, f);
    EXPECT_FALSE(tray->view->activeSelf());
    EXPECT_EQ(squaresShown(), static_cast<int>(f->boxes.size()));
    engine::Input::TouchEnd(0, harness::ScreenOf(slot));
    harness::Step();
    EXPECT_EQ(f->gameObject()->position(), f->startTr->position()) << "let go off the board: back to its spawn point";
    EXPECT_TRUE(tray->view->activeSelf());
}

}  // namespace
}  // namespace blocks::testing
