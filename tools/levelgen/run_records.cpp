// runs.csv: one line per run of a report.
#include "tools/levelgen/run_records.h"
#include <fmt/format.h>
#include <sstream>

namespace levelgen {
namespace {

// Writes and reads the CSV that lists a report's runs one by one. RunsCsv joins each RunRecord to
// its task from AllTasks, takes the last column from UnmetText and puts RunsHeader's two lines on
// top. ParseRuns takes the same text apart again, so these constants and the literals in
// RunsHeader are a format both sides share: change one side alone and the files no longer load.
constexpr const char* kRunsHeader = "level,bot,run,seed,result,stars,moves_left,score,frames,unmet";
constexpr const char* kFirstLine = "# levelgen report runs: ";
const char* const kKindNames[kTargetKinds] = {"colour0", "colour1", "colour2", "colour3", "colour4", "grid", "box"};

}  // namespace

// Only a finished run that was not won gets text, for example "score:1200 colour0:3 rings:2". The
// text must stay free of commas, because it is one column of the CSV.
std::string UnmetText(const RunRecord& r) {
    if (!r.played || r.won) return "";
    std::string s;
    auto add = [&](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
    if (r.scoreShort > 0) add(fmt::format("score:{}", r.scoreShort));
    for (int k = 0; k < kTargetKinds; ++k)
        if (r.need[k] > 0) add(fmt::format("{}:{}", kKindNames[k], r.need[k]));
    if (r.rings > 0) add(fmt::format("rings:{}", r.rings));
    return s;
}

std::string CatalogueFingerprint(const std::vector<puzzle::LevelM3>& records) {
    // One hash runs on through all records, so their order and the exact text JsonOf gives count
    // as much as their values.
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the records' JSON
    for (const auto& r : records)
        for (unsigned char c : puzzle::JsonOf(r).dump()) h = (h ^ c) * 0x100000001b3ull;
    return fmt::format("{:016x}", h);
}

std::string RunsFileName(const ReportSettings& s) {
    if (s.shards <= 1) return "runs.csv";
    return fmt::format("runs-{}-of-{}.csv", s.shard, s.shards);
}

std::string RunsHeader(const ReportSettings& s, const std::string& fingerprint) {
    return fmt::format("{}{} fingerprint={} shard={}/{}\n{}\n", kFirstLine, SettingsKey(s), fingerprint, s.shard,
                       s.shards, kRunsHeader);
}

std::string RunsCsv(const ReportSettings& s, const std::string& fingerprint, int64_t begin,
                    const std::vector<RunRecord>& records) {
    std::string out = RunsHeader(s, fingerprint);
    const std::vector<RunTask> tasks = AllTasks(s);
    for (size_t i = 0; i < records.size(); ++i) {
        // records[0] belongs to task `begin`, not to task 0: with begin 100, records[5] is task
        // 105. The task's level and bot are indices into the settings' lists, its run is the
        // number itself.
        const RunTask& t = tasks[static_cast<size_t>(begin) + i];
        const RunRecord& r = records[i];
        const int level = s.levels[static_cast<size_t>(t.level)];
        // `played` is tested first, since a record still at its defaults would otherwise read as
        // unfinished.
        const char* result = !r.played ? "error" : r.won ? "won" : r.ended ? "lost" : "unfinished";
        out += fmt::format("{},{},{},{},{},{},{},{},{},{}\n", level, s.bots[static_cast<size_t>(t.bot)], t.run,
                           RunSeed(s.seed, level, t.run), result, r.stars, r.movesLeft, r.score, r.frames,
                           UnmetText(r));
    }
    return out;
}

// Fills a local RunsFile and moves it into `out` at the very end, so a failed parse leaves the
// caller's value as it was.
bool ParseRuns(const std::string& text, const std::string& file, RunsFile& out, std::string& error) {
    auto fail = [&](const std::string& m) {
        error = file + ": " + m;
        return false;
    };
    std::istringstream in(text);
    std::string first, header;
    if (!std::getline(in, first) || first.rfind(kFirstLine, 0) != 0) return fail("not a runs file of levelgen report");
    RunsFile f;
    const std::string rest = first.substr(std::string(kFirstLine).size());
    auto fp = rest.find(" fingerprint="), sh = rest.find(" shard=");
    if (fp == std::string::npos || sh == std::string::npos || sh < fp) return fail("first line: settings missing");
    f.settingsKey = rest.substr(0, fp);
    // 13 is the length of " fingerprint=" and 7 below that of " shard=". With fp at 10 and sh at
    // 39 the fingerprint starts at 23 and is 39 - 10 - 13 = 16 characters long.
    f.fingerprint = rest.substr(fp + 13, sh - fp - 13);
    int64_t k = 0, n = 0;
    auto parts = Split(rest.substr(sh + 7), '/');
    if (parts.size() != 2 || !ToInt64(parts[0], k) || !ToInt64(parts[1], n) || n < 1 || k < 1 || k > n)
        return fail("first line: bad shard");
    f.shard = static_cast<int>(k), f.shards = static_cast<int>(n);
    if (!std::getline(in, header) || header != kRunsHeader) return fail("second line: unexpected columns");
    std::string line;
    int lineNo = 2;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        auto c = Split(line, ',');
        // Indexed by column, so the slots of the text columns 1, 4 and 9 stay 0 and are not used.
        int64_t x[10] = {};
        if (c.size() != 10) return fail(fmt::format("line {}: expected 10 columns", lineNo));
        for (int i : {0, 2, 3, 5, 6, 7, 8})
            if (!ToInt64(c[static_cast<size_t>(i)], x[i]))
                return fail(fmt::format("line {}: column {} is not a number", lineNo, i + 1));
        RunLine r;
        r.level = static_cast<int>(x[0]), r.bot = c[1], r.run = static_cast<int>(x[2]);
        r.seed = static_cast<uint64_t>(x[3]);
        const std::string& res = c[4];
        if (res != "won" && res != "lost" && res != "unfinished" && res != "error")
            return fail(fmt::format("line {}: result \"{}\" is not won, lost, unfinished or error", lineNo, res));
        // An unfinished run is the one that leaves all three flags false.
        r.won = res == "won", r.ended = res == "won" || res == "lost", r.error = res == "error";
        r.stars = static_cast<int>(x[5]), r.movesLeft = static_cast<int>(x[6]), r.score = static_cast<int>(x[7]);
        r.frames = static_cast<long>(x[8]);
        r.unmet = c[9];
        f.runs.push_back(std::move(r));
        f.body += line + "\n";
    }
    out = std::move(f);
    return true;
}

}  // namespace levelgen
