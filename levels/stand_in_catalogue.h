#pragma once
// Levels derived on demand, until the generated catalogue exists: level N
// always gets the same features and the same random draws, so
// `gamebox --scene Game --level N` plays the same board parameters every time.
#include <vector>
#include "levels/level_m3.h"

namespace puzzle {

// The features of level n (n >= 1): one of the twelve features, and from
// level 13 on a second one, in a fixed rotation.
std::vector<Fishka> StandInFeatures(int n);
// Level n derived from its features with a seed of its own.
LevelM3 StandInLevel(int n);

// The cell patterns the stand-in levels draw from.
const Presets& StandInGridPresets();
const Presets& StandInBoxPresets();
const Presets& StandInChainPresets();

}  // namespace puzzle
