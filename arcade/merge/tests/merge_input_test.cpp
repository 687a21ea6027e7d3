// Drags on the merge scene: direction, one sweep per press, horizontal first.
#include "engine/core/input.h"
#include "merge_board.h"

namespace merge::testing {
namespace {

using engine::Vec2;
using engine::Input::ButtonDown;
using engine::Input::ButtonUp;
using engine::Input::PointerMove;
using engine::Input::TouchBegin;
using engine::Input::TouchEnd;
using engine::Input::TouchMove;

using MergeInput = MergeBoard;

// The point the drags start from or pass through, in screen pixels.
const Vec2 kMid{360, 640};

// Finds the spawned tile by address, or null if there is none. A merge keeps one of its two tiles,
// so after a sweep only the spawn can be new.
ChisloTwo* Only(const std::set<ChisloTwo*>& before, const std::set<ChisloTwo*>& now) {
    for (auto* t : now)
        if (!before.count(t)) return t;
    return nullptr;
}

TEST_F(MergeInput, SwipeSweepsTheWayOfTheFinger) {
    struct Case {
        const char* name;
        Vec2 drag;
        Cell to;
    };
    // In the diagonal cases both axes pass the threshold; TwoGM::Update tests the horizontal one
    // first.
    const Case cases[] = {
        {"right", {300, 0}, {4, 2}},
        {"left", {-300, 0}, {0, 2}},
        {"down", {0, -300}, {2, 4}},  // screen y grows upward, board y downward
        {"up", {0, 300}, {2, 0}},
        {"diagonal, horizontal wins", {300, -300}, {4, 2}},
        {"diagonal left-up", {-300, 300}, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        // From the middle, the tile has two free cells on every side, so reaching the edge shows a
        // full sweep. The spawn comes after the movement and cannot block it.
        ChisloTwo* t = Put(2, 2, 2);
        // Start far from where the pointer was: the jump to the finger is no drag.
        harness::Swipe(kMid - c.drag * 0.5f, kMid + c.drag * 0.5f);
        EXPECT_EQ(t->pos, c.to);
        EXPECT_EQ(gm->At(c.to.x, c.to.y), t);
        EXPECT_EQ(Tiles().size(), 2u);  // one sweep, one spawn
        EXPECT_FALSE(gm->move);         // released
    }
}

TEST_F(MergeInput, OneSweepPerPress) {
    Put(0, 0, 2);
    TouchBegin(0, kMid);
    harness::Step();
    // Each step is 100 pixels, well over the threshold, so only the move flag holds back further
    // sweeps, even when the direction changes.
    for (int i = 1; i <= 6; ++i) {  // keeps dragging right, then down
        TouchMove(0, kMid + (i <= 3 ? Vec2{100.0f * i, 0} : Vec2{300, -100.0f * (i - 3)}));
        harness::Step();
    }
    EXPECT_TRUE(gm->move);
    EXPECT_EQ(Tiles().size(), 2u);
    TouchEnd(0, kMid + Vec2{300, -300});
    harness::Step();
    EXPECT_FALSE(gm->move);

    harness::Swipe(kMid, kMid + Vec2{-300, 0});  // a new press sweeps again
    EXPECT_EQ(Tiles().size(), 3u);
}

TEST_F(MergeInput, SlowDragBelowTheThresholdDoesNothing) {
    ChisloTwo* t = Put(2, 2, 2);
    // The threshold is 10 pixels a frame per unit of sensitivity, so this is 8 pixels at 1.0. The
    // drag covers 240 pixels in all, which shows that speed counts and not distance.
    const float step = gm->sensitivity * 10 * 0.8f;  // pixels per frame
    TouchBegin(0, kMid);
    harness::Step();
    for (int i = 1; i <= 30; ++i) {
        TouchMove(0, kMid + Vec2{step * i, 0});
        harness::Step();
    }
    TouchEnd(0, kMid + Vec2{step * 30, 0});
    harness::Step();
    EXPECT_EQ(t->pos, (Cell{2, 2}));
    EXPECT_EQ(Tiles().size(), 1u);
}

TEST_F(MergeInput, MouseDragSweeps) {
    ChisloTwo* t = Put(2, 2, 2);
    // The pointer is brought to the start and the button pressed in frames of their own, so only
    // the 40 pixels downward count as the drag.
    PointerMove(kMid);
    harness::Step();
    ButtonDown(0);
    harness::Step();
    PointerMove(kMid + Vec2{0, -40});
    harness::Step();
    ButtonUp(0);
    harness::Step();
    EXPECT_EQ(t->pos, (Cell{2, 4}));
}

TEST_F(MergeInput, MergeAfterASwipeGlidesAndShowsTheSum) {
    // A Ref, because this tile is destroyed: it slides to cell 2 and merges into b at cell 3, then
    // b, now 8, moves on to cell 4. The tile that is met survives, so b can be a plain pointer.
    engine::Ref<ChisloTwo> a = Put(0, 1, 4);
    ChisloTwo* b = Put(3, 1, 4);
    auto before = Tiles();
    harness::Swipe(kMid, kMid + Vec2{300, 0});
    ASSERT_EQ(gm->At(4, 1), b);
    EXPECT_EQ(b->GetNumber(), 8);
    EXPECT_EQ(b->textTx->text, "8");
    EXPECT_FALSE(a);  // merged away, gone at the end of that frame
    // The board changes at once but the tile glides, so its position is checked only after it has
    // had time to arrive.
    harness::Step(60);
    EXPECT_LT(engine::Vec3::Distance(b->gameObject()->position(), gm->PosInPosition(4, 1)), 1e-3f);
    ChisloTwo* spawned = Only(before, Tiles());
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->textTx->text == "2" || spawned->textTx->text == "4");
}

TEST_F(MergeInput, SceneOpensWithTwoTiles) {
    // The other tests begin on an empty board; a fresh load keeps the two tiles that TwoGM::Start
    // makes.
    harness::Reset(11);
    RegisterScenes();
    harness::Load("merge/Merge");
    gm = harness::Find<TwoGM>();
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    for (auto* t : tiles) {
        EXPECT_EQ(gm->At(t->pos.x, t->pos.y), t);
        EXPECT_EQ(t->gameObject()->position(), gm->PosInPosition(t->pos));
        EXPECT_EQ(t->textTx->text, std::to_string(t->GetNumber()));
    }
}

}  // namespace
}  // namespace merge::testing
