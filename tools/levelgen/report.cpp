/*
 * Turns the words after the report verb into settings, plays the chosen share of the work and
 * writes the result. Option values are checked as they are read, missing ones after the loop, and
 * the catalogue and output folder before any run starts, so a mistake costs no playing time. The
 * engine is booted once, then PlayTasks fills the table and the list of runs, and WriteReport puts
 * both on disk. The exit status is 2 for bad input, 130 for an interruption, 1 for workers that
 * stopped early, else whatever WriteReport returns.
 */
#include "tools/levelgen/report.h"
#include <signal.h>
#include <unistd.h>
#include <cstdio>
#include <sstream>
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/run/boot.h"
#include "levels/catalogue.h"
#include "puzzle/bots/bot.h"
#include "puzzle/register.h"
#include "tools/levelgen/report_output.h"
#include "tools/levelgen/report_workers.h"

namespace levelgen {
namespace {

// One line: what is wrong (levelgen --help shows the usage).
int Usage(const std::string& why) {
    std::fprintf(stderr, "levelgen: report: %s\n", why.c_str());
    return 2;
}

// Splits at the first `sep`: "5-20" gives 5 and 20, while "5" fails for want of one. `a` may
// already be set when the second half fails, so the callers use neither number after a false.
bool Pair(const std::string& s, char sep, long long& a, long long& b) {
    auto at = s.find(sep);
    return at != std::string::npos && WholeNumber(s.substr(0, at), 1, kAnyWhole, a) &&
           WholeNumber(s.substr(at + 1), 1, kAnyWhole, b);
}

}  // namespace

int ReportVerb(const std::vector<std::string>& args) {
    ReportSettings s;
    s.frameCap = puzzle::bots::kFrameCap;  // a run that takes longer counts as a frame-cap hit
    s.levelRange = "all";
    std::string out, bots = "greedy,random";
    long long from = 0, to = 0, jobs = CoreCount(), v = 0;
    bool runsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Option values do not come through here, since the ++i below steps over them; a bare word
        // is thus the catalogue.
        if (a.rfind("--", 0) != 0) {
            if (!s.catalogue.empty()) return Usage(a + ": one catalogue only");
            s.catalogue = a;
            continue;
        }
        if (i + 1 >= args.size()) return Usage(a + ": needs a value");
        const std::string& val = args[++i];
        if (a == "--runs") {
            if (!WholeNumber(val, 1, kAnyWhole, v) || v > kMaxRuns)
                return Usage("--runs " + val + ": expected a whole number from 1");
            s.runs = static_cast<int>(v);
            runsGiven = true;
        } else if (a == "--bots") {
            bots = val;
        } else if (a == "--out") {
            out = val;
        } else if (a == "--levels") {
            if (!Pair(val, '-', from, to) || from > to)
                return Usage("--levels " + val + ": expected A-B, for example 1-100");
            s.levelRange = val;
        } else if (a == "--seed") {
            if (!WholeNumber(val, 0, kAnyWhole, v)) return Usage("--seed " + val + ": expected a whole number");
            s.seed = static_cast<uint64_t>(v);
        } else if (a == "--shard") {
            long long k = 0, n = 0;
            if (!Pair(val, '/', k, n) || k > n || n > kMaxShards)
                return Usage("--shard " + val + ": expected K/N with 1 <= K <= N");
            s.shard = static_cast<int>(k);
            s.shards = static_cast<int>(n);
        } else if (a == "--jobs") {
            if (!WholeNumber(val, 1, kAnyWhole, jobs) || jobs > 4096)
                return Usage("--jobs " + val + ": expected a whole number from 1");
        } else if (a == "--frames") {
            if (!WholeNumber(val, 1, kAnyWhole, v))
                return Usage("--frames " + val + ": expected a whole number from 1");
            s.frameCap = static_cast<long>(v);
        } else {
            return Usage(a + ": unknown option");
        }
    }
    if (s.catalogue.empty()) return Usage("no catalogue given");
    if (!runsGiven) return Usage("--runs is missing");
    if (out.empty()) return Usage("--out is missing");
    std::stringstream bs(bots);
    // An empty list yields no piece at all, which the check after the loop catches. The bot made
    // here only proves that the name is known and is dropped at once.
    for (std::string b; std::getline(bs, b, ',');) {
        if (!puzzle::bots::MakeBot(b, 0))
            return Usage("--bots " + bots + ": unknown bot \"" + b + "\" (greedy, random or strong:N)");
        for (auto& x : s.bots)
            if (x == b) return Usage("--bots " + bots + ": \"" + b + "\" given twice");
        s.bots.push_back(b);
    }
    if (s.bots.empty()) return Usage("--bots: no bot given");

    std::vector<puzzle::LevelM3> all, records;
    std::string err;
    if (!puzzle::LoadCatalogue(s.catalogue, all, err)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", s.catalogue.c_str(), err.c_str());
        return 2;
    }
    // `records` and `s.levels` grow together, so one index means the same level in both; the
    // table's rows are laid out in that order.
    for (auto& r : all)
        if (s.levelRange == "all" || (r.levelGame >= from && r.levelGame <= to)) {
            records.push_back(r);
            s.levels.push_back(r.levelGame);
        }
    if (records.empty())
        return Usage(s.catalogue + ": no level " + (s.levelRange == "all" ? "in it" : "in " + s.levelRange));
    if (!PrepareDirectory(out, err)) {
        std::fprintf(stderr, "levelgen: %s\n", err.c_str());
        return 2;
    }

    // One engine for every run: each run's child starts from it as it is now.
    BootForRuns();

    ReportTable table;
    table.settings = s;
    // One row per level and bot, level first: with 2 bots, level index 3 and bot index 1 meet in
    // row 3 * 2 + 1 = 7. A shard gets rows for all the chosen levels too.
    table.rows.assign(s.levels.size() * s.bots.size(), Totals{});
    std::vector<RunTask> tasks = AllTasks(s);
    int64_t begin = 0, end = 0;
    ShardRange(static_cast<int64_t>(tasks.size()), s.shard, s.shards, begin, end);
    PlayOptions po;
    po.jobs = static_cast<int>(jobs);
    // Progress is asked for only when standard error is a terminal, not when it goes to a file or
    // a pipe.
    po.progress = isatty(2) != 0;
    std::vector<RunRecord> runs;
    PlayEnd e = PlayTasks(records, tasks, begin, end, po, table, &runs);
    if (e == PlayEnd::Interrupted) {
        std::fprintf(stderr, "levelgen: report: interrupted; nothing written\n");
        // 128 + SIGINT (2), the status a shell gives for a program ended by Ctrl-C.
        return 130;
    }
    if (e == PlayEnd::Failed) {
        std::fprintf(stderr, "levelgen: report: the workers stopped before the work was done; nothing written\n");
        return 1;
    }
    // A Ctrl-C while the files go in place waits until they all are: it
    // then ends the program as usual, and no temporary file stays behind.
    sigset_t quiet, was;
    sigemptyset(&quiet);
    sigaddset(&quiet, SIGINT);
    sigaddset(&quiet, SIGTERM);
    sigaddset(&quiet, SIGHUP);
    sigprocmask(SIG_BLOCK, &quiet, &was);
    // The fingerprint covers the chosen levels only; LoadReport computes it over the same
    // selection when it reads the folder back.
    const std::string runsText = RunsCsv(s, CatalogueFingerprint(records), begin, runs);
    const int written = WriteReport(table, out, &runsText);
    sigprocmask(SIG_SETMASK, &was, nullptr);
    return written;
}

}  // namespace levelgen
