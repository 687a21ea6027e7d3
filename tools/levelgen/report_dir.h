#pragma once
// A finished report folder read back with the catalogue it played: the
// totals, the runs one by one and the records of the levels. The verbs that
// read reports (site, compare) refuse a folder that is missing, half written
// (shards not merged, a file cut short) or of another catalogue.
#include <string>
#include <vector>
#include "levels/level_m3.h"
#include "tools/levelgen/report_table.h"
#include "tools/levelgen/run_records.h"

namespace levelgen {

struct LoadedReport {
    std::string dir;
    ReportTable table;                     // totals.csv
    RunsFile runs;                         // runs.csv, in task order
    std::vector<puzzle::LevelM3> records;  // the catalogue's records of the report's levels, in report order
};

// Reads `dir` and `catalogue`; false with `error` ("what: why", without the
// verb) when either is unusable or they do not belong together.
bool LoadReport(const std::string& dir, const std::string& catalogue, LoadedReport& out, std::string& error);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text);

// The runs of row `row` (level index * bots + bot) of a loaded report.
const RunLine* RunsOfRow(const LoadedReport& r, size_t row, size_t& count);

}  // namespace levelgen
