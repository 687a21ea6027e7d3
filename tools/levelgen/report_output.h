#pragma once
// Writing a report's files into its directory, each through a temporary file
// and a rename: report.csv, totals.csv and difficulty.png, or for one shard
// of the work only totals-K-of-N.csv.
#include <string>
#include "tools/levelgen/report_plot.h"
#include "tools/levelgen/report_table.h"

namespace levelgen {

// Creates `dir` (and its parents) when missing; false with `error` when it cannot be written.
bool PrepareDirectory(const std::string& dir, std::string& error);
// What the overview plot shows beyond the totals: the records of the
// catalogue the report names (when it can be read), the stars of the runs.
PlotExtras ExtrasOf(const ReportTable& t, const std::string* runsText);
// The name of the totals file of `t`'s shard: "totals.csv" for the whole work.
std::string TotalsFileName(const ReportSettings& s);
// Writes the files, and `runsText` as the runs file when given; returns the
// exit status (0, or 1 after a line on standard error).
int WriteReport(const ReportTable& t, const std::string& dir, const std::string* runsText = nullptr);

}  // namespace levelgen
