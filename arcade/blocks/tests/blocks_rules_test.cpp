// Placing pieces, sending them back, removing lines and dealing sets.
#include <set>
#include "blocks_board.h"
#include "engine/physics/physics3d.h"

namespace blocks::testing {
namespace {

using engine::Vec3;
using BlocksRules = BlocksBoard;

// One drop completes a row and a column that share a cell. Both must be found before either is
// removed: clearing row 0 first would empty (0, 0) and leave column 0 one short.
TEST_F(BlocksRules, RowAndColumnFilledByOnePieceGoTogether) {
    // Sixteen squares here and the piece's three make the nineteen cells of row 0 and column 0.
    for (int i = 2; i < 10; ++i) {
        Fill(i, 0);  // row 0 without its first two cells
        Fill(0, i);  // column 0 without its first two cells
    }
    // A bystander on neither line, which must survive.
    BoxTet* other = Fill(5, 5);
    FigureTet* f = Piece({{0, 0}, {1, 0}, {0, 1}});  // fills (0,0), (1,0), (0,1)
    Over(f, {0, 0});
    harness::Step();
    const int before = Squares();

    f->Drop();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(gm->At(i, 0), nullptr) << "row cell " << i;
        EXPECT_EQ(gm->At(0, i), nullptr) << "column cell " << i;
    }
    EXPECT_EQ(gm->At(5, 5), other);
    EXPECT_EQ(Placed(), 1);
    // The cells read empty straight after the drop, but the objects are counted only after a
    // frame, when the destroyed ones are gone.
    harness::Step();
    EXPECT_EQ(Squares(), before - 19);  // 10 + 10, the crossing cell once
    // The drop lowers the count from 3 to 2 even though this piece was made by the test and not
    // dealt.
    EXPECT_EQ(gm->figureNowK, 2);
}

// The dot on (3, 5) completes row 5, while column 3 still lacks (3, 8).
TEST_F(BlocksRules, FullRowGoesWhileTheCrossingColumnIsOneShort) {
    std::vector<BoxTet*> column;
    for (int i = 0; i < 10; ++i) {
        if (i != 3) Fill(i, 5);
        // Leaves out row 5, where the dot goes, and row 8, which stays open; the other eight
        // squares are kept for checking.
        if (i != 5 && i != 8) column.push_back(Fill(3, i));
    }
    FigureTet* f = Piece({{0, 0}});
    Over(f, {3, 5});
    f->Drop();
    harness::Step();
    for (int x = 0; x < 10; ++x) EXPECT_EQ(gm->At(x, 5), nullptr);
    EXPECT_EQ(Placed(), 8);
    // Nothing slides into the cleared row: each square keeps its cell and its place in the world.
    for (BoxTet* b : column) {
        EXPECT_EQ(gm->At(b->pos.x, b->pos.y), b);
        EXPECT_EQ(b->gameObject()->position(), gm->PosInPosition(b->pos));
    }
}

// Square 0 goes on the given cell and square 1 on the next one to the right. On the right edge
// that means (9, 4) and (10, 4), so one good square must not be placed without the other.
TEST_F(BlocksRules, PieceThatDoesNotFitGoesBackAndPlacesNothing) {
    struct Case {
        const char* name;
        Cell cell;
    };
    const Case cases[] = {
        {"one square beyond the right edge", {9, 4}},
        {"beyond the left edge", {-1, 4}},
        {"below the bottom row", {4, 10}},
        {"above the top row", {4, -1}},
        {"over a placed square", {6, 6}},
    };
    // For the last case: (6, 6) itself is free, and it is the second square that meets this one.
    Fill(7, 6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FigureTet* f = Piece({{0, 0}, {1, 0}});  // two side by side
        engine::Ref<FigureTet> ref = f;
        Over(f, c.cell);
        f->Drop();
        harness::Step();
        // The Ref turns false if the piece was destroyed, so it is checked before the plain
        // pointer f is used again.
        ASSERT_TRUE(ref);
        EXPECT_EQ(f->gameObject()->position(), f->startTr->position());
        EXPECT_EQ(Placed(), 1);
        EXPECT_EQ(gm->figureNowK, 3);
        for (auto& b : f->boxes) {
            EXPECT_FALSE(b->inside);
            EXPECT_EQ(b->gameObject()->parent(), f->gameObject());
        }
        // Removes the piece so that the next case starts with the first spawn point clear of it.
        engine::Destroy(f->gameObject());
    }
}

// Both squares find a free cell when tested singly, yet it is the same cell, so the piece must go
// back.
TEST_F(BlocksRules, TwoSquaresOnOneCellDoNotPlace) {
    FigureTet* f = Piece({{0, 0}, {1, 0}});
    // Done after the piece is built, since Piece takes its pitch from sizeGrid. Cells are now 1.98
    // wide and the squares still 0.66 apart, so with square 0 on the centre of (2, 2), square 1 is
    // within the half width of 0.99.
    gm->sizeGrid = gm->sizeGrid * 3;  // cells now three squares wide
    Over(f, {2, 2});
    f->Drop();
    EXPECT_EQ(Placed(), 0);
    EXPECT_EQ(f->gameObject()->position(), f->startTr->position());
}

// Positions are counted from pointStart, the centre of cell (0, 0). World y rises while rows count
// downwards, hence the minus signs.
TEST_F(BlocksRules, SquareGoesToTheNearestCellAndABorderToTheLowerIndex) {
    auto* b = engine::CreateObject("Probe")->AddComponent<BoxTet>();
    const Vec3 o = gm->pointStart;
    const float w = gm->sizeGrid.x, h = gm->sizeGrid.y;
    struct Case {
        Vec3 at;
        Cell cell;
        bool free;
    };
    // A cell reaches half a pitch to each side of its centre: 3.4 pitches across gives column 3,
    // and 2.6 down gives row 3. The far-off last case comes back as column 1000000, a bounded
    // number, where converting 1e30 straight to an int would overflow.
    const Case cases[] = {
        {o + Vec3{3 * w, -4 * h, 0}, {3, 4}, true},     // centre
        {o + Vec3{3.5f * w, -2 * h, 0}, {3, 2}, true},  // halfway between columns 3 and 4
        {o + Vec3{3.5f * w + 0.01f, -2 * h, 0}, {4, 2}, true},
        {o + Vec3{6 * w, -3.5f * h, 0}, {6, 3}, true},  // halfway between rows 3 and 4
        {o + Vec3{6 * w, -3.5f * h - 0.01f, 0}, {6, 4}, true},
        {o + Vec3{3.4f * w, -2.6f * h, 0}, {3, 3}, true},
        {o + Vec3{-0.6f * w, 0, 0}, {-1, 0}, false},
        {o + Vec3{9.6f * w, 0, 0}, {10, 0}, false},
        {o + Vec3{0, -9.6f * h, 0}, {0, 10}, false},
        {o + Vec3{0, 0.6f * h, 0}, {0, -1}, false},
        {o + Vec3{1e30f, 0, 0}, {1000000, 0}, false},
    };
    for (const auto& c : cases) {
        b->gameObject()->SetPosition(c.at);
        // With true as second argument the cell is written to the square even when the answer is
        // no, such as (-1, 0) left of the board.
        EXPECT_EQ(gm->TestBoxForPlace(b, true), c.free) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(b->pos, c.cell) << c.at.x << ", " << c.at.y;
    }
    Fill(3, 4);
    b->gameObject()->SetPosition(o + Vec3{3 * w, -4 * h, 0});
    // Set to something other than (3, 4), so that a write to pos would show.
    b->pos = {0, 0};
    EXPECT_FALSE(gm->TestBoxForPlace(b, false));
    EXPECT_EQ(b->pos, (Cell{0, 0}));  // without setNewPos the square keeps its cell
}

// A set is refilled only once it is used up, and a drop that goes back does not count towards
// that.
TEST_F(BlocksRules, NewSetAfterAsManyPlacementsAsSpawnPoints) {
    auto dealt = Pieces();
    ASSERT_EQ(dealt.size(), 3u);
    ASSERT_EQ(gm->figureNowK, 3);

    Over(dealt[0], {12, 0});
    dealt[0]->Drop();  // goes back: not a placement
    EXPECT_EQ(gm->figureNowK, 3);

    // Refs, because the plain pointers in dealt can no longer be followed once their pieces are
    // placed.
    std::vector<engine::Ref<FigureTet>> first(dealt.begin(), dealt.end());
    // The pieces start at columns 0, 3 and 6, so pieces up to three cells wide cannot overlap.
    for (int i = 0; i < 3; ++i) {
        // The piece's top-left square corner onto column 3i, row 0.
        FigureTet* f = dealt[i];
        // Leftmost x and highest y over all squares: the corner of the piece's bounding box, which
        // need not hold a square itself.
        float minX = 1e9f, maxY = -1e9f;
        for (auto& b : f->boxes) {
            minX = std::min(minX, b->gameObject()->position().x);
            maxY = std::max(maxY, b->gameObject()->position().y);
        }
        Vec3 corner{minX, maxY, f->gameObject()->position().z};
        f->gameObject()->SetPosition(f->gameObject()->position() + gm->PosInPosition(3 * i, 0) - corner);
        f->Drop();
        harness::Step();
        auto now = Pieces();
        // Only the first two rounds leave a part of the old set, of 2 and then 1; after the third
        // a new set is already dealt.
        if (i < 2) {
            EXPECT_EQ(gm->figureNowK, 2 - i);
            EXPECT_EQ(now.size(), 2u - i);
        }
    }
    auto next = Pieces();
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(gm->figureNowK, 3);
    std::set<engine::Object*> spawns;
    for (auto& f : first) EXPECT_FALSE(f);  // all placed and gone
    for (auto* f : next) {
        ASSERT_TRUE(f->startTr);
        EXPECT_EQ(f->gameObject()->position(), f->startTr->position());
        spawns.insert(f->startTr.get());
    }
    // Three different points in the set mean that no two new pieces share one.
    EXPECT_EQ(spawns.size(), 3u);
}

TEST_F(BlocksRules, SceneDealsThreePiecesOverAHundredCells) {
    EXPECT_GE(gm->figuresPref.size(), 8u);
    ASSERT_TRUE(gm->gridTr);
    EXPECT_EQ(gm->gridTr->childCount(), 100);
    for (engine::Object* c : gm->gridTr->children()) {
        // The camera looks along +z, so 0.1 further puts the background cells behind the squares.
        EXPECT_FLOAT_EQ(c->position().z, gm->pointStart.z + 0.1f);
        EXPECT_TRUE(GMTet::OnBoard(gm->CellAt(c->position())));
    }
    // The board is empty at this point, so a square that fails the placing test is off the board
    // and not over a taken cell.
    for (auto* f : Pieces()) {
        EXPECT_EQ(f->GM, gm);
        EXPECT_NE(f->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_FALSE(f->boxes.empty());
        // Waiting pieces sit under the board.
        for (auto& b : f->boxes) EXPECT_FALSE(gm->TestBoxForPlace(b, false));
    }
}

}  // namespace
}  // namespace blocks::testing
