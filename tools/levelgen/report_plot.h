#pragma once
// difficulty.png, the overview of a report, drawn by gnuplot. Worlds as the
// game counts them (levels 1-100 are World 1). The pass-rate panel shows per
// bot the 95 % Wilson band, a moving mean over nine levels and each world's
// mean; the first bot's levels as points, their shape the win condition and
// their colour the feature group; the target curve when one is given. The
// stars panel shows the mean stars of each level with the spread of its runs.
#include <array>
#include <map>
#include <string>
#include <vector>
#include "levels/level_m3.h"
#include "tools/levelgen/report_table.h"

namespace levelgen {

// What the plot shows beyond the totals, each part when given.
struct PlotExtras {
    std::vector<puzzle::LevelM3> records;           // one per level of the report: conditions and features
    std::vector<std::array<int64_t, 4>> starCounts;  // per row: runs with 0, 1, 2 and 3 stars
    std::map<int, double> targets;                   // level -> target pass rate
    std::string targetLabel = "target";
};

// The feature groups the points are coloured by: "colours", "grid and boxes",
// "rings", "chains", "no target feature" (a level with several takes the
// first of rings, chains, grid and boxes, colours).
std::string FeatureGroup(const puzzle::LevelM3& record);
// "score" or "targets".
std::string ConditionOf(const puzzle::LevelM3& record);
// The world as the game names it: 1 for levels 1-100, 2 for 101-200, ...
int GameWorld(int level);

// Writes the chart to `pngPath` (through a temporary file); false with
// `error` when gnuplot is missing or fails.
bool PlotDifficulty(const ReportTable& t, const std::string& pngPath, std::string& error,
                    const PlotExtras* extras = nullptr);

// Runs gnuplot on a script file; false with `error` when it is missing or fails.
bool RunGnuplot(const std::string& script, std::string& error);
// Starts gnuplot on a script file without waiting (its standard output to
// /dev/null); the child's pid, or -1 when it could not be started.
int SpawnGnuplot(const std::string& script);

}  // namespace levelgen
