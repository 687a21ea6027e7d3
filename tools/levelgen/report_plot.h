#pragma once
// difficulty.png: win rate and mean stars against the level number, one line
// per bot, the world boundaries marked. Drawn by gnuplot.
#include <string>
#include "tools/levelgen/report_table.h"

namespace levelgen {

// Writes the chart to `pngPath` (through a temporary file); false with
// `error` when gnuplot is missing or fails.
bool PlotDifficulty(const ReportTable& t, const std::string& pngPath, std::string& error);

}  // namespace levelgen
