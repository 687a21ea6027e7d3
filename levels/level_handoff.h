#pragma once
// Where a chosen level goes: the level select screen hands the record to the
// game's level manager, which registers itself as the taker (the level
// manager builds on this folder, not the other way round).
#include "levels/level_m3.h"

namespace puzzle {

using LevelTaker = void (*)(const LevelM3& level);

void SetLevelTaker(LevelTaker taker);
// Hands `level` to the taker; logs and drops it when there is none.
void HandOverLevel(const LevelM3& level);

}  // namespace puzzle
