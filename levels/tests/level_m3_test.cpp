#include "levels/level_m3.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "levels/remove_repeats.h"
#include "levels/tests/scripted_random.h"

namespace puzzle {
namespace {

using testing::ScriptedRandom;
using F = Fishka;

const Presets kGrid{DListV2Int{{0, 7}, {1, 7}, {2, 7}}};
const Presets kBox{DListV2Int{{3, 3}, {4, 3}}};
const Presets kChain{DListV2Int{{1, 1}, {2, 2}, {3, 3}, {4, 4}}};

LevelM3 Derive(int n, std::vector<Fishka> features, std::deque<int> ints, std::deque<float> reals,
               ScriptedRandom* out = nullptr) {
    ScriptedRandom r;
    r.ints = std::move(ints);
    r.reals = std::move(reals);
    UseLevelRandom use(r);
    LevelM3 level(n);
    for (Fishka f : features) level.fishkas.push_back(f);
    level.RewriteLevel(n, kGrid, kBox, kChain, {});
    if (out) *out = r;
    return level;
}

struct Worked {
    const char* name;
    int level;
    std::vector<Fishka> features;
    std::deque<int> ints;     // in draw order
    std::deque<float> reals;  // in draw order
    int moves;
    bool scoreToWin;
    int winScore;
    std::vector<int> targets;  // needFigureStart, all 7 entries
    int rings;
};

// The worked examples, with every random draw fixed. The last two integer
// draws of each case are the cap of the score (step 4); the real is r.
TEST(LevelM3, WorkedExamplesDeriveTheDocumentedParameters) {
    const std::vector<Worked> cases{
        {"level 1 Figur1", 1, {F::Figur1}, {0, 11000}, {120}, 31, true, 2320, {41, -1, -1, -1, -1, -1, -1}, 0},
        {"level 1 Figur1, score drop",
         1,
         {F::Figur1},
         {4, 11000},
         {135},
         24,
         false,
         2335,
         {41, -1, -1, -1, -1, -1, -1},
         0},
        {"level 1 Rings", 1, {F::Rings}, {150, 0, 11000}, {120}, 21, true, 2320, {-1, -1, -1, -1, -1, -1, -1}, 1},
        {"level 1 Rings, score drop",
         1,
         {F::Rings},
         {199, 9, 11000},
         {120},
         16,
         false,
         2320,
         {-1, -1, -1, -1, -1, -1, -1},
         1},
        // 36 from the formula, raised to the floor of 40; moves 40 div 3 + 10 = 23.
        {"level 1 Figur3", 1, {F::Figur3}, {0, 11000}, {120}, 23, true, 2320, {-1, -1, 40, 40, 40, -1, -1}, 0},
        // 200 - 40 + 13 - 150 + 40 = 63; moves 42 + 5 = 47 within [42, 100]; the score is capped at 13000.
        {"level 200 Figur1", 200, {F::Figur1}, {0, 13000}, {120}, 47, true, 13000, {63, -1, -1, -1, -1, -1, -1}, 0},
        // Before the cap (135 - 66) x 1000 + 2200 = 71200; the cap 21999 wins; the lower bound is -91,
        // so the feature's 109 moves stand, capped at 100.
        {"level 1000 Figur1", 1000, {F::Figur1}, {0, 21999}, {135}, 100, true, 21999, {156, -1, -1, -1, -1, -1, -1}, 0},
        {"level 1000 lowest score", 1000, {F::Zoner}, {21000}, {120}, 0, true, 21000, {-1, -1, -1, -1, -1, -1, -1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom used;
        LevelM3 l = Derive(c.level, c.features, c.ints, c.reals, &used);
        EXPECT_TRUE(used.ints.empty() && used.reals.empty()) << "draws left over";
        EXPECT_EQ(l.levelGame, c.level);
        EXPECT_EQ(l.movesStart, c.moves);
        EXPECT_EQ(l.scoreToWinStart, c.scoreToWin);
        EXPECT_EQ(l.winScoreStart, c.winScore);
        EXPECT_EQ(l.needFigureStart.view(), c.targets);
        EXPECT_EQ(l.ringsStart, c.rings);
        EXPECT_EQ(l.creUpsStart.view(), std::vector<int>(8, 0));
        EXPECT_EQ(l.solidDownsStart.view(), std::vector<int>(8, 0));
    }
}

TEST(LevelM3, RepeatedFeaturesAreRemovedWithTheFirstPositionQuirk) {
    const F A = F::Zoner, B = F::Ops;
    struct Case {
        std::vector<Fishka> in, out;
    };
    const std::vector<Case> cases{
        {{A, B, A, A}, {A, B}}, {{A, A, B, A}, {A, B, A}}, {{A, A, A}, {A, A}}, {{B, A, B, A}, {B, A}}, {{}, {}},
    };
    for (const auto& c : cases) {
        LevelM3 l = Derive(5, c.in, {}, {});
        EXPECT_EQ(l.fishkas.view(), c.out);
        std::vector<Fishka> v = c.in;
        RemoveRepeats(v);
        EXPECT_EQ(v, c.out);
    }
}

TEST(LevelM3, BoardFeaturesPlaceCellsAndSetTargets) {
    // Fon: the preset is drawn (0), its 3 cells become grid cells, the target
    // is -1 + 3 = 2, and a draw of 5 or more drops the score condition.
    LevelM3 fon = Derive(1, {F::Fon}, {0, 5, 11000}, {120});
    EXPECT_EQ(fon.startFigure.view(), (std::vector<V3Int>{{0, 7, 5}, {1, 7, 5}, {2, 7, 5}}));
    EXPECT_EQ(fon.needFigureStart[5], 2);
    EXPECT_FALSE(fon.scoreToWinStart);

    // Fon_Box: grid cells and boxes on the same cells, no moves of their own.
    LevelM3 fonBox = Derive(1, {F::Fon_Box}, {0, 0, 11000}, {120});
    ASSERT_EQ(fonBox.startFigure.size(), 6u);
    EXPECT_EQ(fonBox.startFigure[3], (V3Int{0, 7, 6}));
    EXPECT_TRUE(fonBox.scoreToWinStart);

    // Box with its 3-in-10 draw: the box target grows by the cells (from -1).
    LevelM3 box = Derive(1, {F::Box}, {0, 7, 11000}, {120});
    EXPECT_EQ(box.needFigureStart[6], 1);

    // Chain: a colour drawn per cell.
    LevelM3 chain = Derive(1, {F::Chain}, {0, 4, 0, 2, 1, 11000}, {120});
    EXPECT_EQ(chain.startFigureChain.view(), (std::vector<V3Int>{{1, 1, 4}, {2, 2, 0}, {3, 3, 2}, {4, 4, 1}}));

    // Chain_Box from the chain presets: k = 3 adds 3 x 4 moves; a draw of 1 sets the box target.
    LevelM3 chainBox = Derive(1, {F::Chain_Box}, {0, 3, 1, 11000}, {120});
    EXPECT_EQ(chainBox.startFigureChain.size(), 4u);
    EXPECT_EQ(chainBox.startFigureChain[0].z, 6);
    EXPECT_EQ(chainBox.needFigureStart[6], 4);
    EXPECT_FALSE(chainBox.scoreToWinStart);
}

TEST(LevelM3, OpsForcesTheScoreConditionOnlyWhenItsDrawFires) {
    // Figur1's score drop fires (9), then Ops draws 7: the score condition is back.
    LevelM3 forced = Derive(1, {F::Figur1, F::Ops}, {9, 7, 11000}, {120});
    EXPECT_TRUE(forced.scoreToWinStart);
    EXPECT_EQ(forced.movesStart, 31);
    LevelM3 kept = Derive(1, {F::Figur1, F::Ops}, {9, 6, 11000}, {120});
    EXPECT_FALSE(kept.scoreToWinStart);
    EXPECT_EQ(kept.movesStart, 24);
}

TEST(LevelM3, EmptyPresetListsAndLevelZeroAreSkippedNotFatal) {
    ScriptedRandom r;
    UseLevelRandom use(r);
    LevelM3 l(0);
    l.fishkas.push_back(F::Fon);
    l.fishkas.push_back(F::Rings);
    l.RewriteLevel(0, {}, {}, {}, {});
    EXPECT_TRUE(l.startFigure.empty());
    EXPECT_EQ(l.ringsStart, 1);
    EXPECT_GE(l.movesStart, 0);
    EXPECT_LE(l.movesStart, 100);
}

TEST(LevelM3, CopiesShareArraysUntilTheNextDerivation) {
    LevelM3 a = Derive(3, {F::Figur1}, {}, {});
    LevelM3 b = a;
    EXPECT_TRUE(b.needFigureStart.SharesWith(a.needFigureStart));
    b.needFigureStart[0] = 1;
    EXPECT_EQ(a.needFigureStart[0], 1);
    b.DoFishkas(kGrid, kBox, kChain, {});
    EXPECT_FALSE(b.needFigureStart.SharesWith(a.needFigureStart));
}

}  // namespace
}  // namespace puzzle
