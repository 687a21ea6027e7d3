#include "tools/levelgen/report_output.h"
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include "levels/catalogue.h"
#include "engine/core/atomic_file.h"
#include "tools/levelgen/report_plot.h"
#include "tools/levelgen/run_records.h"

namespace levelgen {

bool PrepareDirectory(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        error = dir + ": cannot be made a directory";
        return false;
    }
    std::string probe = dir + "/.levelgen-probe";
    if (!engine::WriteFileAtomic(probe, "", error)) {
        error = dir + ": cannot be written";
        return false;
    }
    std::remove(probe.c_str());
    return true;
}

PlotExtras ExtrasOf(const ReportTable& t, const std::string* runsText) {
    PlotExtras x;
    // The records, for the points' marks: from the catalogue the report names.
    std::vector<puzzle::LevelM3> all;
    std::string err;
    if (puzzle::LoadCatalogue(t.settings.catalogue, all, err)) {
        for (int n : t.settings.levels)
            if (n >= 1 && n <= static_cast<int>(all.size())) x.records.push_back(all[static_cast<size_t>(n - 1)]);
        if (x.records.size() != t.settings.levels.size()) x.records.clear();
    }
    RunsFile runs;
    const size_t per = static_cast<size_t>(t.settings.runs);
    if (runsText && ParseRuns(*runsText, "runs", runs, err) && runs.runs.size() == t.rows.size() * per) {
        x.starCounts.assign(t.rows.size(), {});
        for (size_t i = 0; i < runs.runs.size(); ++i)
            if (!runs.runs[i].error) x.starCounts[i / per][static_cast<size_t>(std::clamp(runs.runs[i].stars, 0, 3))]++;
    }
    return x;
}

std::string TotalsFileName(const ReportSettings& s) {
    if (s.shards <= 1) return "totals.csv";
    return "totals-" + std::to_string(s.shard) + "-of-" + std::to_string(s.shards) + ".csv";
}

int WriteReport(const ReportTable& t, const std::string& dir, const std::string* runsText) {
    std::string err;
    auto fail = [&] {
        std::fprintf(stderr, "levelgen: %s\n", err.c_str());
        return 1;
    };
    auto write = [&](const std::string& path, const std::string& text) {
        if (engine::WriteFileAtomic(path, text, err)) return true;
        err = path + ": " + err;
        return false;
    };
    std::string totals = dir + "/" + TotalsFileName(t.settings);
    // The runs go in first: a folder with totals always has its runs.
    if (runsText && !write(dir + "/" + RunsFileName(t.settings), *runsText)) return fail();
    if (!write(totals, TotalsCsv(t))) return fail();
    if (t.settings.shards > 1) {
        std::fprintf(stderr, "levelgen: shard %d of %d written to %s (join the shards with levelgen merge)\n",
                     t.settings.shard, t.settings.shards, totals.c_str());
        return 0;
    }
    if (!write(dir + "/report.csv", ReportCsv(t))) return fail();
    int status = 0;
    const PlotExtras extras = ExtrasOf(t, runsText);
    if (!PlotDifficulty(t, dir + "/difficulty.png", err, &extras)) status = fail();
    std::fprintf(stderr, "levelgen: report of %zu levels written to %s\n", t.settings.levels.size(), dir.c_str());
    for (const std::string& w : Warnings(t)) std::fprintf(stderr, "levelgen: warning: %s\n", w.c_str());
    return status;
}

}  // namespace levelgen
