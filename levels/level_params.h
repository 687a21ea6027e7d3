#pragma once
// The play parameters of one level: what a level record derives from its
// features and what the level manager builds the board from. A record holds
// them (levels/level_m3.h), and so does the level manager for the level to
// play (puzzle/global_m.h): handing a level over is one assignment.
//
// Copying them copies the scalars and shares the arrays and lists.
#include "levels/int_cells.h"
#include "levels/shared_list.h"

namespace puzzle {

struct LevelParams {
    int movesStart = 25;
    bool scoreToWinStart = true;
    int winScoreStart = 4000;
    SharedList<int> needFigureStart = SharedList<int>::Filled(5, -1);
    int ringsStart = 3;
    // Per column: how many steps its spawn point is lowered, its floor raised.
    // None (not even empty) until a level is chosen.
    SharedList<int> creUpsStart;
    SharedList<int> solidDownsStart;
    SharedList<V3Int> startFigure = SharedList<V3Int>::Empty();
    SharedList<V3Int> startFigureChain = SharedList<V3Int>::Empty();
};

}  // namespace puzzle
