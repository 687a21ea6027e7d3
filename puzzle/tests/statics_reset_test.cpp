// The puzzle's static fields (kept static as the game's rules have them) start
// afresh with the world: World::Reset() alone clears them.
#include <gtest/gtest.h>
#include "engine/core/world.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"

namespace puzzle {

TEST(PuzzleStatics, WorldResetRestoresTheProgramStartValues) {
    GlobalM::lvl = 7;
    GlobalM::movesStart = 3;
    GlobalM::winScoreStart = 1;
    GlobalM::ringsStart = 9;
    MatchGM::act = 4;
    MatchGM::figuresMove.push_back(nullptr);
    engine::World::Get().Reset();
    EXPECT_EQ(GlobalM::lvl, 0);
    EXPECT_EQ(GlobalM::movesStart, 25);
    EXPECT_EQ(GlobalM::winScoreStart, 4000);
    EXPECT_EQ(GlobalM::ringsStart, 3);
    EXPECT_EQ(MatchGM::act, 0);
    EXPECT_TRUE(MatchGM::figuresMove.empty());
}

// A chosen level's parameters arrive whole under the rules' names, its arrays
// and lists shared with the record; a reset leaves no level chosen.
TEST(PuzzleStatics, TheChosenLevelArrivesWholeAndSharesItsLists) {
    engine::World::Get().Reset();
    EXPECT_TRUE(GlobalM::creUpsStart.none());
    EXPECT_TRUE(GlobalM::solidDownsStart.none());
    LevelM3 level(12);
    EXPECT_EQ(level.creUpsStart.count(), 5);  // a record has its columns from the start
    EXPECT_EQ(level.solidDownsStart.count(), 5);
    level.movesStart = 31;
    level.scoreToWinStart = false;
    level.winScoreStart = 777;
    level.needFigureStart = SharedList<int>({4, -1, -1, -1, -1, 2, -1});
    level.ringsStart = 2;
    level.creUpsStart = SharedList<int>::Filled(8, 1);
    level.solidDownsStart = SharedList<int>::Filled(8, 2);
    level.startFigure = SharedList<V3Int>({{1, 2, 5}});
    level.startFigureChain = SharedList<V3Int>({{3, 4, 0}});
    GlobalM::SetNextLevel(level);
    EXPECT_EQ(GlobalM::lvl, 12);
    EXPECT_EQ(GlobalM::levelNow.levelGame, 12);
    EXPECT_EQ(GlobalM::movesStart, 31);
    EXPECT_FALSE(GlobalM::scoreToWinStart);
    EXPECT_EQ(GlobalM::winScoreStart, 777);
    EXPECT_EQ(GlobalM::ringsStart, 2);
    level.needFigureStart[0] = 9;
    level.creUpsStart[0] = 5;
    level.solidDownsStart[0] = 6;
    level.startFigure.push_back({0, 0, 1});
    level.startFigureChain.push_back({0, 1, 2});
    EXPECT_EQ(GlobalM::needFigureStart[0], 9);
    EXPECT_EQ(GlobalM::creUpsStart[0], 5);
    EXPECT_EQ(GlobalM::solidDownsStart[0], 6);
    EXPECT_EQ(GlobalM::startFigure.count(), 2);
    EXPECT_EQ(GlobalM::startFigureChain.count(), 2);
    // The rules' names are the parameters' own fields.
    GlobalM::movesStart = 3;
    EXPECT_EQ(GlobalM::params.movesStart, 3);
    engine::World::Get().Reset();
    EXPECT_EQ(GlobalM::params.movesStart, 25);
    EXPECT_TRUE(GlobalM::creUpsStart.none());
    EXPECT_TRUE(GlobalM::startFigure.empty());
    EXPECT_FALSE(GlobalM::startFigure.none());
}

}  // namespace puzzle
