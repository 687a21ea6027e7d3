#include "tools/levelgen/report_output.h"
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>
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
    // Found before the work, not after it: a report file's place taken by a FIFO or a device.
    for (const char* name : {"report.csv", "totals.csv", "difficulty.png"})
        if (std::string why = engine::WhyNotWritable(dir + "/" + name); !why.empty()) {
            error = dir + "/" + name + ": cannot be written (" + why + ")";
            return false;
        }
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
    if (t.settings.shards > 1) {
        if (!write(totals, TotalsCsv(t))) return fail();
        std::fprintf(stderr, "levelgen: shard %d of %d written to %s (join the shards with levelgen merge)\n",
                     t.settings.shard, t.settings.shards, totals.c_str());
        return 0;
    }
    // The three files of a report belong together: each is made whole under
    // a name of its own first, and only when all three are there do they
    // replace the old ones. A failure leaves the old report as it was.
    const std::vector<std::pair<std::string, std::string>> files = {
        {dir + "/difficulty.png", dir + "/.difficulty.png.new"},
        {dir + "/report.csv", dir + "/.report.csv.new"},
        {totals, dir + "/.totals.csv.new"},
    };
    auto dropStaged = [&] {
        for (auto& f : files) std::remove(f.second.c_str());
    };
    for (auto& f : files)  // only regular files are replaced (never a FIFO or a device)
        if (std::string why = engine::WhyNotWritable(f.first); !why.empty()) {
            err = f.first + ": cannot be written (" + why + ")";
            return fail();
        }
    if (!PlotDifficulty(t, files[0].second, err)) {
        err = files[0].first + err.substr(std::min(err.size(), files[0].second.size()));
        dropStaged();
        return fail();
    }
    if (!write(files[1].second, ReportCsv(t)) || !write(files[2].second, TotalsCsv(t))) {
        dropStaged();
        return fail();
    }
    for (auto& [final, staged] : files)
        if (std::rename(staged.c_str(), final.c_str()) != 0) {
            err = final + ": cannot be written (" + std::strerror(errno) + ")";
            dropStaged();
            return fail();
        }
    std::fprintf(stderr, "levelgen: report of %zu levels written to %s\n", t.settings.levels.size(), dir.c_str());
    for (const std::string& w : Warnings(t)) std::fprintf(stderr, "levelgen: warning: %s\n", w.c_str());
    return 0;
}

}  // namespace levelgen
