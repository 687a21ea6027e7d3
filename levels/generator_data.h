#pragma once
// The level generator's data files, kept beside the catalogue they make:
//
//   generator.json       the feature order, the batch sizes and the button grid
//   grid_presets.json    cell patterns for grid cells
//   box_presets.json     cell patterns for boxes
//   chain_presets.json   cell patterns for chained figures (and chained boxes)
//   updown_presets.json  column patterns (handed to the derivation, unused by it)
//
// A preset file is {"presets": [{"name": "...", "rows": ["..##....", ... 8 rows]}]}:
// row 0 is the board's top row, '#' marks a cell; cells are listed row by row.
#include <string>
#include "levels/catalogue.h"
#include "levels/level_generate.h"

namespace puzzle {

// Fills the generator's order, presets, batch sizes and grid from the files in `dir`.
bool LoadGeneratorData(const std::string& dir, LevelGenerate& gen, std::string& error);
// The cells of one preset drawn as rows ('#' = cell); false with `error` when malformed.
bool PresetFromRows(const std::vector<std::string>& rows, DListV2Int& out, std::string& error);

// Builds a catalogue from scratch with `seed` (the generator's genNow).
void GenerateCatalogue(LevelGenerate& gen, uint64_t seed, Catalogue& out);
// Tops `c` up to the generator's 1000 levels with `seed` (genNowAdd); the
// levels already in it are kept as they are.
void TopUpCatalogue(LevelGenerate& gen, uint64_t seed, Catalogue& c);

}  // namespace puzzle
