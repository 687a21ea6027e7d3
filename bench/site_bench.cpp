// The in-process parts of `levelgen site` on the whole catalogue: reading a
// runs.csv of 200 000 runs (1000 levels, two bots, 100 runs each) and writing
// the index of 1000 levels. The rest of the site's time is the game's own
// (board pictures, saved runs) and gnuplot's.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include "levels/catalogue.h"
#include "tools/levelgen/run_records.h"
#include "tools/levelgen/site_pages.h"

namespace {

using namespace levelgen;

// Levels, bots and runs multiply to 1000 * 2 * 100 = 200 000, the number of records the read
// benchmark makes.
ReportSettings WholeCatalogue() {
    ReportSettings s;
    s.catalogue = "catalogue.json";
    s.levelRange = "all";
    s.bots = {"greedy", "random"};
    s.runs = 100;
    s.frameCap = 36000;
    for (int n = 1; n <= 1000; ++n) s.levels.push_back(n);
    return s;
}

void BM_SiteReadRuns(benchmark::State& state) {
    const ReportSettings s = WholeCatalogue();
    std::vector<RunRecord> records(s.levels.size() * s.bots.size() * static_cast<size_t>(s.runs));
    for (size_t i = 0; i < records.size(); ++i) {
        RunRecord& r = records[i];
        // Values vary with the index so that rows differ, and every third run is a win. Record 10
        // is a loss with score 210, 910 frames, no moves left, need[0] = 10 and need[5] = 3.
        r.played = 1, r.ended = 1, r.won = i % 3 == 0, r.score = static_cast<int32_t>(200 + i % 500);
        r.frames = static_cast<int32_t>(900 + i % 4000), r.movesLeft = r.won ? static_cast<int32_t>(i % 9) : 0;
        if (!r.won) r.need[0] = static_cast<int16_t>(i % 40), r.need[5] = static_cast<int16_t>(i % 7);
    }
    // The text is made once, outside the timed loop, so only parsing is measured.
    const std::string text = RunsCsv(s, "0123456789abcdef", 0, records);
    for (auto _ : state) {
        // A new RunsFile each time keeps one iteration's rows out of the next; making and
        // destroying it is part of the measured time.
        RunsFile f;
        std::string error;
        bool ok = ParseRuns(text, "runs.csv", f, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(f.runs.data());
    }
    state.counters["runs"] = static_cast<double>(records.size());
    // Size of the text parsed in one iteration, in units of a million bytes; it is not a rate.
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_SiteReadRuns)->Unit(benchmark::kMillisecond);

void BM_SiteIndexPage(benchmark::State& state) {
    const puzzle::Catalogue* shipped = puzzle::ShippedCatalogue();
    if (!shipped) {
        state.SkipWithError("no shipped catalogue");
        // SkipWithError only marks the run as skipped, so the function has to return before the
        // pointer is used.
        return;
    }
    SiteInfo info;
    info.reportDir = "report", info.catalogue = "catalogue.json", info.bots = {"greedy", "random"}, info.runs = 100;
    std::vector<LevelPage> pages;
    for (const puzzle::LevelM3& r : shipped->levels) {
        LevelPage p;
        p.record = r;
        // Worlds hold 100 levels and count from 1: level 100 gives world 1, level 101 gives world
        // 2.
        p.world = (r.levelGame - 1) / 100 + 1;
        p.features = "Figur1, Fon", p.condition = r.scoreToWinStart ? "score" : "targets", p.targets = "colour 0 41";
        for (const std::string& b : info.bots) {
            BotNumbers x;
            // The remainder keeps wins within the 100 runs played: level 100 gets 100 wins, level
            // 101 gets 0.
            x.bot = b, x.runs = x.played = 100, x.wins = r.levelGame % 101;
            x.interval = WilsonInterval(x.wins, x.played);
            p.bots.push_back(x);
        }
        pages.push_back(std::move(p));
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string html = IndexHtml(info, pages);
        bytes = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["levels"] = static_cast<double>(pages.size());
    state.counters["KB"] = static_cast<double>(bytes) / 1e3;
}
BENCHMARK(BM_SiteIndexPage)->Unit(benchmark::kMillisecond);

}  // namespace
