#include "tools/levelgen/report_output.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>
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
    // Found before the work, not after it: a report file's place taken by a FIFO or a device.
    for (const char* name : {"report.csv", "totals.csv", "difficulty.png"})
        if (std::string why = engine::WhyNotWritable(dir + "/" + name); !why.empty()) {
            error = dir + "/" + name + ": cannot be written (" + why + ")";
            return false;
        }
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
    if (t.settings.shards > 1) {
        // The runs go in first: a folder with totals always has its runs.
        if (runsText && !write(dir + "/" + RunsFileName(t.settings), *runsText)) return fail();
        if (!write(totals, TotalsCsv(t))) return fail();
        std::fprintf(stderr, "levelgen: shard %d of %d written to %s (join the shards with levelgen merge)\n",
                     t.settings.shard, t.settings.shards, totals.c_str());
        return 0;
    }
    // The files of a report belong together: each is made whole under a name
    // of its own first, and only when all are there do they replace the old
    // ones. A failure leaves the old report as it was.
    std::vector<std::pair<std::string, std::string>> files = {
        {dir + "/difficulty.png", dir + "/.difficulty.png.new"},
        {dir + "/report.csv", dir + "/.report.csv.new"},
        {totals, dir + "/.totals.csv.new"},
        {dir + "/pass.csv", dir + "/.pass.csv.new"},
        {dir + "/" + RunsFileName(t.settings), dir + "/.runs.csv.new"},
    };
    if (!runsText) files.pop_back();
    auto dropStaged = [&] {
        for (auto& f : files) std::remove(f.second.c_str());
    };
    for (auto& f : files)  // only regular files are replaced (never a FIFO or a device)
        if (std::string why = engine::WhyNotWritable(f.first); !why.empty()) {
            err = f.first + ": cannot be written (" + why + ")";
            return fail();
        }
    const PlotExtras extras = ExtrasOf(t, runsText);
    if (!PlotDifficulty(t, files[0].second, err, &extras)) {
        err = files[0].first + err.substr(std::min(err.size(), files[0].second.size()));
        dropStaged();
        return fail();
    }
    if (!write(files[1].second, ReportCsv(t)) || !write(files[2].second, TotalsCsv(t)) ||
        !write(files[3].second, PassCsv(t)) || (runsText && !write(files[4].second, *runsText))) {
        dropStaged();
        return fail();
    }
    // The runs go in place first: a folder with totals always has its runs.
    for (size_t i = files.size(); i-- > 0;)
        if (std::rename(files[i].second.c_str(), files[i].first.c_str()) != 0) {
            err = files[i].first + ": cannot be written (" + std::strerror(errno) + ")";
            dropStaged();
            return fail();
        }
    std::fprintf(stderr, "levelgen: report of %zu levels written to %s\n", t.settings.levels.size(), dir.c_str());
    for (const std::string& w : Warnings(t)) std::fprintf(stderr, "levelgen: warning: %s\n", w.c_str());
    return 0;
}

}  // namespace levelgen
