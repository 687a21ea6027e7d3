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

}  // namespace puzzle
