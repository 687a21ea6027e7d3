/*
 * Adds the shards of one report together into a single report, and refuses unless they fit
 * completely. MergeVerb collects the shard files from the given folders, holds each against the
 * settings of the first and adds their rows by position. It then checks that no shard is absent
 * and that each row has the number of runs asked for. A runs file beside a shard's totals must
 * match too, and its body is joined to the result. Output starts after all these checks have
 * passed.
 */
#include "tools/levelgen/merge.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include "engine/run/input_limits.h"
#include "tools/levelgen/report_output.h"
#include "tools/levelgen/report_table.h"
#include "tools/levelgen/run_records.h"

namespace levelgen {
namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "levelgen: merge: %s\n", why.c_str());
    return 2;
}

// A shard's totals: a regular file of bounded size (never a FIFO that would hang).
bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    return engine::ReadInputFile(path, engine::kMaxCatalogueBytes, text, error);
}

// Adds `b` to `a` unless a total would overflow.
bool AddChecked(Totals& a, const Totals& b) {
    // Adds in a copy, so a failed sum leaves a unchanged. The two lists pair up by position: a new
    // total has to go to the same place in both.
    Totals r = a;
    int64_t* to[] = {&r.runs, &r.wins, &r.stars, &r.movesLeft, &r.score, &r.frames, &r.errors, &r.capHits};
    const int64_t from[] = {b.runs, b.wins, b.stars, b.movesLeft, b.score, b.frames, b.errors, b.capHits};
    for (size_t i = 0; i < std::size(from); ++i)
        if (__builtin_add_overflow(*to[i], from[i], to[i])) return false;
    a = r;
    return true;
}

}  // namespace

int MergeVerb(const std::vector<std::string>& args) {
    std::vector<std::string> dirs;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            if (i + 1 >= args.size()) return Fail("--out needs a value");
            out = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return Fail(args[i] + ": unknown option (usage: levelgen merge DIR... [--out DIR])");
        } else {
            dirs.push_back(args[i]);
        }
    }
    if (dirs.empty()) return Fail("no directory given (usage: levelgen merge DIR... [--out DIR])");
    // Without --out the merged report goes into the first folder given.
    if (out.empty()) out = dirs.front();

    // Has to match the whole name: totals-2-of-4.csv is a shard, a plain totals.csv is not and so
    // is not added in.
    static const std::regex kShardFile(R"(totals-([0-9]+)-of-([0-9]+)\.csv)");
    std::vector<std::string> files;
    for (const std::string& d : dirs) {
        std::error_code ec;
        if (!std::filesystem::is_directory(d, ec)) return Fail(d + ": not a directory");
        std::vector<std::string> here;
        for (auto& e : std::filesystem::directory_iterator(d, ec))
            if (std::regex_match(e.path().filename().string(), kShardFile)) here.push_back(e.path().string());
        // A directory lists its files in no fixed order; sorting makes the first file, and the
        // errors, the same on each run. The order is that of text, so shard 10 comes before shard
        // 2.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    if (files.empty())
        return Fail("no totals-K-of-N.csv in " + dirs.front() + (dirs.size() > 1 ? " and the others" : ""));

    ReportTable sum;
    std::map<int, std::string> seen;  // shard -> file
    std::map<int, RunsFile> runs;     // shard -> its runs, when the shard wrote them
    std::string key;
    for (const std::string& f : files) {
        std::string text, err;
        if (!ReadFile(f, text, err)) return Fail(f + ": " + err);
        ReportTable t;
        if (!ParseTotals(text, f, t, err)) return Fail(err);
        if (seen.empty()) {
            // The first file lends its settings and the shape of its rows. Its counts are cleared,
            // since the loop below adds this file like the others.
            sum = t;
            for (auto& r : sum.rows) r = Totals{};
            key = SettingsKey(t.settings);
        } else if (SettingsKey(t.settings) != key || t.settings.shards != sum.settings.shards ||
                   t.settings.levels != sum.settings.levels) {
            return Fail(f + ": made with other settings than " + seen.begin()->second);
        }
        // A shard found twice, say in two folders, would have its runs counted twice.
        if (seen.count(t.settings.shard))
            return Fail(f + ": shard " + std::to_string(t.settings.shard) + " also in " + seen[t.settings.shard]);
        seen[t.settings.shard] = f;
        const std::string runsPath = (std::filesystem::path(f).parent_path() / RunsFileName(t.settings)).string();
        // A shard without a runs file is accepted here; whether all or none have one is checked
        // after the loop.
        if (std::error_code ec; std::filesystem::exists(runsPath, ec)) {
            std::string runsText;
            if (!ReadFile(runsPath, runsText, err)) return Fail(err);
            RunsFile r;
            if (!ParseRuns(runsText, runsPath, r, err)) return Fail(err);
            if (r.settingsKey != key || r.shard != t.settings.shard || r.shards != t.settings.shards)
                return Fail(runsPath + ": made with other settings than " + f);
            // Equal settings don't prove that the levels were the same, so the fingerprints must
            // agree as well.
            if (!runs.empty() && r.fingerprint != runs.begin()->second.fingerprint)
                return Fail(runsPath + ": played another catalogue than the other shards");
            runs[t.settings.shard] = std::move(r);
        }
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (!AddChecked(sum.rows[i], t.rows[i])) return Fail(f + ": totals too large to add up");
    }
    std::string missing;
    // Shards count from 1. With shards 1 and 3 of 4 at hand the message ends in "of 4: 2, 4".
    for (int k = 1; k <= sum.settings.shards; ++k)
        if (!seen.count(k)) missing += (missing.empty() ? "" : ", ") + std::to_string(k);
    if (!missing.empty()) return Fail("shards missing of " + std::to_string(sum.settings.shards) + ": " + missing);
    // Together the shards played every run of every level and bot once.
    for (size_t i = 0; i < sum.rows.size(); ++i)
        if (sum.rows[i].runs != sum.settings.runs)
            return Fail(files.front() + " and the others: level " +
                        std::to_string(sum.settings.levels[i / std::max<size_t>(1, sum.settings.bots.size())]) +
                        " has " + std::to_string(sum.rows[i].runs) + " runs in all, not " +
                        std::to_string(sum.settings.runs));

    // All shards or none: a partial set would give a runs file that doesn't add up to the totals.
    if (!runs.empty() && runs.size() != seen.size()) {
        std::string without;
        for (auto& [k, f] : seen)
            if (!runs.count(k)) without += (without.empty() ? "" : ", ") + std::to_string(k);
        return Fail("shards without their runs file: " + without);
    }

    // The sum is a whole report, shard 1 of 1. Set before the header and the report are made, as
    // both take these settings.
    sum.settings.shard = sum.settings.shards = 1;
    std::string err;
    if (!PrepareDirectory(out, err)) return Fail(err);
    if (runs.empty()) return WriteReport(sum, out);
    std::string runsText = RunsHeader(sum.settings, runs.begin()->second.fingerprint);
    // The map goes by shard number, so the runs follow in the order 1, 2, ... 10 whatever order
    // the files were read in.
    for (auto& [k, r] : runs) runsText += r.body;
    return WriteReport(sum, out, &runsText);
}

}  // namespace levelgen
