// Reading a report folder back, with the checks that it is whole and of the catalogue given.
#include "tools/levelgen/report_dir.h"
#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include "levels/catalogue.h"

namespace levelgen {

namespace fs = std::filesystem;

// Only regular files are opened, so a FIFO cannot hold the reader up. An empty file gives true and
// an empty text: the failure that inserting an empty buffer raises is set on `ss`, while the
// result looks at `in`.
bool ReadWholeFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return !in.bad();
}

// Each check rests on the ones before it: the settings in totals.csv say how many runs to expect
// and which levels to look up. `out` is set in the last step only, so a refused folder leaves it
// untouched.
bool LoadReport(const std::string& dir, const std::string& catalogue, LoadedReport& out, std::string& error) {
    auto fail = [&](const std::string& what, const std::string& why) {
        error = what + ": " + why;
        return false;
    };
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return fail(dir, "no such report folder");
    LoadedReport r;
    r.dir = dir;
    std::string text;
    const std::string totals = (fs::path(dir) / "totals.csv").string();
    if (!ReadWholeFile(totals, text)) {
        static const std::regex kShard(R"(totals-[0-9]+-of-[0-9]+\.csv)");
        for (auto& e : fs::directory_iterator(dir, ec))
            if (std::regex_match(e.path().filename().string(), kShard))
                return fail(dir, "holds shards of a report, not a report (join them with levelgen merge)");
        return fail(dir, "not a report folder (no totals.csv; levelgen report writes one)");
    }
    if (!ParseTotals(text, totals, r.table, error)) return false;
    if (r.table.settings.shards != 1) return fail(totals, "is one shard of a report (join the shards with levelgen merge)");
    if (!fs::is_regular_file(fs::path(dir) / "report.csv", ec))
        return fail(dir, "half written: totals.csv but no report.csv");
    const std::string runsPath = (fs::path(dir) / "runs.csv").string();
    if (!ReadWholeFile(runsPath, text))
        return fail(dir, "has no runs.csv (written by levelgen report since it keeps every run; report again)");
    if (!ParseRuns(text, runsPath, r.runs, error)) return false;
    const ReportSettings& s = r.table.settings;
    if (r.runs.settingsKey != SettingsKey(s)) return fail(runsPath, "is of another report than totals.csv");
    const size_t expected = s.levels.size() * s.bots.size() * static_cast<size_t>(s.runs);
    if (r.runs.runs.size() != expected)
        return fail(runsPath, fmt::format("half written: {} of {} runs", r.runs.runs.size(), expected));
    // Every line in task order: level by level, bot by bot, run by run.
    for (size_t i = 0; i < expected; ++i) {
        const RunLine& l = r.runs.runs[i];
        // With 2 bots and 50 runs, i = 170 is run 20 of row 3, which is level index 1 and bot
        // index 1. With no runs `expected` is 0 and the loop is not entered, so nothing is divided
        // by zero.
        const size_t run = i % static_cast<size_t>(s.runs), row = i / static_cast<size_t>(s.runs);
        if (l.level != s.levels[row / s.bots.size()] || l.bot != s.bots[row % s.bots.size()] ||
            l.run != static_cast<int>(run))
            return fail(runsPath, fmt::format("line {}: runs out of order", i + 3));
    }

    std::vector<puzzle::LevelM3> all;
    if (!puzzle::LoadCatalogue(catalogue, all, error)) return fail(catalogue, error);
    for (int n : s.levels) {
        // Level n has to sit at index n - 1. The range is tested first, so the index is valid when
        // it is used.
        if (n < 1 || n > static_cast<int>(all.size()) || all[static_cast<size_t>(n - 1)].levelGame != n)
            return fail(catalogue, fmt::format("has no level {}, which the report in {} played", n, dir));
        r.records.push_back(all[static_cast<size_t>(n - 1)]);
    }
    // Taken over the report's levels alone, so a change to a level it did not play does not
    // matter.
    if (CatalogueFingerprint(r.records) != r.runs.fingerprint)
        return fail(catalogue, "is not the catalogue the report in " + dir + " played (its levels differ)");
    out = std::move(r);
    return true;
}

// Works by position alone, which the count and order checks of LoadReport make possible: at 50
// runs a row, row 3 starts at entry 150. `row` must be below levels * bots, and the pointer lasts
// only as long as the runs in `r`.
const RunLine* RunsOfRow(const LoadedReport& r, size_t row, size_t& count) {
    count = static_cast<size_t>(r.table.settings.runs);
    return r.runs.runs.data() + row * count;
}

}  // namespace levelgen
