// Sweeps, merges, the lose test and the spawn of the merge board.
#include <sstream>
#include <vector>
#include "merge_board.h"

namespace merge::testing {
namespace {

using engine::LogLines;

// Cell k (0 = the side away from the movement) of line i for a sweep `nap`.
Cell CellOf(int nap, int line, int k) {
    switch (nap) {
        case 0: return {k, line};
        case 1: return {line, k};
        case 2: return {4 - k, line};
        default: return {line, 4 - k};
    }
}

std::vector<int> Parse(const std::string& row) {
    std::vector<int> v;
    std::istringstream in(row);
    std::string w;
    while (in >> w) v.push_back(w == "." ? 0 : std::stoi(w));
    return v;
}

int CountLog(const std::string& line) {
    int n = 0;
    for (auto& l : LogLines()) n += l == line;
    return n;
}

using MergeSweep = MergeBoard;

// The worked rows, one per line of the board, swept in each direction; the
// rows are written from the side away from the movement toward the edge the
// tiles move to.
TEST_F(MergeSweep, WorkedRowsInEveryDirection) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"2 2 4 . .", ". . . . 8"}, {"4 2 2 . .", "4 . . . 4"}, {"4 4 8 . .", ". . . . 16"},
        {"2 2 2 2 .", ". 4 . . 4"}, {"2 4 . . .", "2 . . . 4"},
    };
    const char* names[] = {"right", "down", "left", "up"};
    for (int nap = 0; nap < 4; ++nap) {
        SCOPED_TRACE(names[nap]);
        Clear();
        for (int line = 0; line < 5; ++line) {
            auto v = Parse(rows[line].first);
            for (int k = 0; k < 5; ++k)
                if (v[k]) Put(CellOf(nap, line, k).x, CellOf(nap, line, k).y, v[k]);
        }
        auto before = Tiles();
        gm->Spend(nap);
        harness::Step();  // tiles show their number from their first frame on

        int spawned = 0;
        for (int line = 0; line < 5; ++line) {
            std::string got;
            for (int k = 0; k < 5; ++k) {
                Cell c = CellOf(nap, line, k);
                ChisloTwo* t = gm->At(c.x, c.y);
                if (t && !before.count(t)) ++spawned, t = nullptr;  // the new tile
                if (t) {
                    EXPECT_EQ(t->pos, c);
                    EXPECT_EQ(t->goalMove, gm->PosInPosition(c));
                    EXPECT_EQ(t->textTx->text, std::to_string(t->GetNumber()));
                }
                if (k) got += " ";
                got += t ? std::to_string(t->GetNumber()) : ".";
            }
            EXPECT_EQ(got, rows[line].second) << "row " << rows[line].first;
        }
        EXPECT_EQ(spawned, 1);
        EXPECT_TRUE(gm->move);
    }
}

TEST_F(MergeSweep, SweepThatChangesNothingStillSpawns) {
    ChisloTwo* t = Put(4, 2, 2);
    gm->Spend(0);
    EXPECT_EQ(gm->At(4, 2), t);
    EXPECT_EQ(Tiles().size(), 2u);
}

// num = 1 + (x + 2y) % 4: no two orthogonal neighbours are equal.
void FillWithoutPairs(TwoGM* gm) {
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) gm->CreateChislo(x, y, 1 + (x + 2 * y) % 4);
}

TEST_F(MergeSweep, FullBoardWithoutPairsLosesAndAddsNothing) {
    FillWithoutPairs(gm);
    auto before = Tiles();
    ASSERT_TRUE(gm->TestLose());
    for (int nap : {0, 1, 2, 3}) {
        gm->move = false;
        gm->Spend(nap);
        EXPECT_EQ(Tiles(), before);
        EXPECT_TRUE(gm->move);
    }
    EXPECT_EQ(CountLog("Lose"), 4);  // once per sweep
    EXPECT_EQ(CountLog("NoCreate"), 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(gm->At(x, y)->num, 1 + (x + 2 * y) % 4);
}

TEST_F(MergeSweep, FullBoardWithOnePairDoesNotLose) {
    FillWithoutPairs(gm);
    gm->At(1, 0)->num = gm->At(0, 0)->num;  // the one equal pair, side by side
    EXPECT_FALSE(gm->TestLose());

    gm->Spend(1);  // down: the pair lies across the sweep and nothing moves
    EXPECT_EQ(CountLog("Lose"), 0);
    EXPECT_EQ(CountLog("NoCreate"), 1);
    EXPECT_EQ(Tiles().size(), 25u);

    gm->Spend(0);  // right: the pair merges and frees (0, 0)
    EXPECT_EQ(CountLog("Lose"), 0);
    EXPECT_EQ(gm->At(1, 0)->GetNumber(), 4);
    // The spawn draws at random and may miss the one free cell.
    EXPECT_EQ(Tiles().size() == 24u, CountLog("NoCreate") == 2);
}

TEST_F(MergeSweep, LoseTestNeedsAFullBoard) {
    FillWithoutPairs(gm);
    gm->DeliteChislo(gm->At(2, 2));
    EXPECT_FALSE(gm->TestLose());
}

TEST_F(MergeSweep, SpawnGivesUpOnAFullBoard) {
    FillWithoutPairs(gm);
    gm->CreateRandomChislo();
    EXPECT_EQ(CountLog("NoCreate"), 1);
    EXPECT_EQ(Tiles().size(), 25u);
}

TEST_F(MergeSweep, SpawnsTwoOrFourOnAFreeCell) {
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        Clear();
        gm->CreateRandomChislo();
        auto tiles = Tiles();
        ASSERT_EQ(tiles.size(), 1u);
        seen.insert((*tiles.begin())->GetNumber());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 4}));
}

}  // namespace
}  // namespace merge::testing
