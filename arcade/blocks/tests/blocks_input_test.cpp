// Picking pieces up with the pointer (a ray from the camera) and letting go.
#include "blocks_board.h"
#include "engine/core/input.h"

namespace blocks::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using BlocksInput = BlocksBoard;

// Reads the current position, so the result changes once the piece has been picked up.
Vec3 SquareAt(FigureTet* f, int i = 0) { return f->boxes[i]->gameObject()->position(); }

// Runs through all three dealt pieces; since none is placed, the same set stays in the tray
// throughout.
TEST_F(BlocksInput, TapOnAWaitingPieceLeavesItAtItsSpawnPoint) {
    for (FigureTet* f : Pieces()) {
        Vec3 home = f->startTr->position();
        engine::Input::TouchBegin(0, harness::ScreenOf(SquareAt(f)));
        harness::Step();
        EXPECT_EQ(gm->movFigNow, f);  // the ray hit the piece
        // A held piece moves its origin to the pointer. The origin lies a cell below the bottom
        // row, so pressing on a square always shifts the piece away from home.
        EXPECT_NE(f->gameObject()->position(), home);
        engine::Input::TouchEnd(0, harness::ScreenOf(SquareAt(f)));
        harness::Step();
        EXPECT_EQ(gm->movFigNow, nullptr);
        EXPECT_EQ(f->gameObject()->position(), home);
    }
    EXPECT_EQ(Placed(), 0);
    // No placement was counted, so three pieces are still to be placed.
    EXPECT_EQ(gm->figureNowK, 3);
}

TEST_F(BlocksInput, DragOntoTheBoardPlacesThePiece) {
    FigureTet* f = Pieces().at(1);
    const int squares = static_cast<int>(f->boxes.size());
    // Where the origin must go for square 0 to land on cell (4, 5).
    Vec3 target = gm->PosInPosition(4, 5) - (SquareAt(f) - f->gameObject()->position());
    // The swipe ends where the origin must go, not on cell (4, 5) itself, because the pointer
    // carries the origin and the squares hang above it.
    harness::Swipe(harness::ScreenOf(SquareAt(f)), harness::ScreenOf(target), 6);
    EXPECT_EQ(gm->movFigNow, nullptr);
    // The board was empty and one piece cannot complete a line of ten, so every one of its squares
    // is still there.
    EXPECT_EQ(Placed(), squares);
    EXPECT_NE(gm->At(4, 5), nullptr);
    EXPECT_EQ(gm->figureNowK, 2);
    EXPECT_EQ(Pieces().size(), 2u);
}

TEST_F(BlocksInput, MouseDragFollowsThePointerAtTheBoardDepth) {
    FigureTet* f = Pieces().at(0);
    // The mouse route to the same pick-up as a touch: move, then button down, then a frame for the
    // manager to see it.
    engine::Input::PointerMove(harness::ScreenOf(SquareAt(f)));
    engine::Input::ButtonDown(0);
    harness::Step();
    ASSERT_EQ(gm->movFigNow, f);
    Vec3 over = gm->PosInPosition(2, 2);
    engine::Input::PointerMove(harness::ScreenOf(over));
    harness::Step();
    EXPECT_NEAR(f->gameObject()->position().x, over.x, 1e-3f);
    EXPECT_NEAR(f->gameObject()->position().y, over.y, 1e-3f);
    // The board plane is z = 0, so the pointer's ray has to be met there for a drop to line up
    // with the cells.
    EXPECT_NEAR(f->gameObject()->position().z, 0.0f, 1e-3f);
    engine::Input::ButtonUp(0);
    harness::Step();
    EXPECT_EQ(gm->movFigNow, nullptr);
}

TEST_F(BlocksInput, PressOnTheEmptyBoardGrabsNothing) {
    // Presses where there is no piece, as all three wait below the board.
    harness::TapWorld(gm->PosInPosition(5, 5));
    EXPECT_EQ(gm->movFigNow, nullptr);
    EXPECT_EQ(Placed(), 0);
}

}  // namespace
}  // namespace blocks::testing
