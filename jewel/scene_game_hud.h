#pragma once
// The game scene's frame around the board: the header with level, score, clock
// and level bars, the pause menu, the banner and board of the end, the
// tutorial card.
#include "engine/core/object.h"

namespace jewel {

struct GameHud {
    engine::Object *time = nullptr, *level = nullptr, *levelText = nullptr;
    engine::Object *pause = nullptr, *play = nullptr, *reload = nullptr, *menu = nullptr;
    engine::Object *pausedBackground = nullptr, *timeIsUp = nullptr, *tutorial = nullptr;
    engine::Object *scoreBoard = nullptr, *currentScore = nullptr, *bestScore = nullptr, *currentLevel = nullptr,
                   *bestLevel = nullptr;
};

// The backdrop of a board of w x h cells: a frame and a checkered floor.
void BuildBoardBackdrop(int w, int h);
GameHud BuildGameHud();

}  // namespace jewel
