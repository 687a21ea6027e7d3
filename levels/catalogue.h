#pragma once
// The level catalogue file: the levels of the game, in order.
#include <string>
#include <vector>
#include "levels/level_m3.h"

namespace puzzle {

// Reads the catalogue at `path` into `out` (replaced); false with `error`
// ("PATH: why") when the file is missing or malformed.
bool LoadCatalogue(const std::string& path, std::vector<LevelM3>& out, std::string& error);

}  // namespace puzzle
