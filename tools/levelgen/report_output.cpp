#include "tools/levelgen/report_output.h"
#include <cstdio>
#include <filesystem>
#include "engine/core/atomic_file.h"
#include "tools/levelgen/report_plot.h"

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

std::string TotalsFileName(const ReportSettings& s) {
    if (s.shards <= 1) return "totals.csv";
    return "totals-" + std::to_string(s.shard) + "-of-" + std::to_string(s.shards) + ".csv";
}

int WriteReport(const ReportTable& t, const std::string& dir) {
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
    if (!write(totals, TotalsCsv(t))) return fail();
    if (t.settings.shards > 1) {
        std::fprintf(stderr, "levelgen: shard %d of %d written to %s (join the shards with levelgen merge)\n",
                     t.settings.shard, t.settings.shards, totals.c_str());
        return 0;
    }
    if (!write(dir + "/report.csv", ReportCsv(t))) return fail();
    if (!write(dir + "/pass.csv", PassCsv(t))) return fail();
    int status = 0;
    if (!PlotDifficulty(t, dir + "/difficulty.png", err)) status = fail();
    std::fprintf(stderr, "levelgen: report of %zu levels written to %s\n", t.settings.levels.size(), dir.c_str());
    for (const std::string& w : Warnings(t)) std::fprintf(stderr, "levelgen: warning: %s\n", w.c_str());
    return status;
}

}  // namespace levelgen
