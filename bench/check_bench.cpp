// levelgen check of the whole shipped catalogue: reading the file's text into
// records, then the walls (the verb does both; the goal is under 50 ms).
#include <benchmark/benchmark.h>
#include <string>
#include "engine/core/assets.h"
#include "levels/catalogue.h"
#include "tools/levelgen/check.h"

namespace {

void BM_CheckCatalogue(benchmark::State& st) {
    std::string text;
    if (!engine::Assets::ReadText("puzzle/catalogue-raw.json", text)) {
        st.SkipWithError("no catalogue");
        return;
    }
    const levelgen::PlayRates play = levelgen::MeasuredPlayRates();
    size_t walls = 0;
    for (auto _ : st) {
        puzzle::Catalogue c;
        std::string error;
        if (!puzzle::ParseCatalogue(text, c, error)) st.SkipWithError(error.c_str());
        levelgen::CheckResult r = levelgen::CheckLevels(c.levels, play);
        walls = r.walls.size();
        benchmark::DoNotOptimize(r);
    }
    st.counters["walls"] = static_cast<double>(walls);
}
BENCHMARK(BM_CheckCatalogue)->Unit(benchmark::kMillisecond);

// The walls alone, on records already read.
void BM_CheckWallsOnly(benchmark::State& st) {
    std::string text;
    puzzle::Catalogue c;
    std::string error;
    if (!engine::Assets::ReadText("puzzle/catalogue-raw.json", text) || !puzzle::ParseCatalogue(text, c, error)) {
        st.SkipWithError("no catalogue");
        return;
    }
    const levelgen::PlayRates play = levelgen::MeasuredPlayRates();
    for (auto _ : st) benchmark::DoNotOptimize(levelgen::CheckLevels(c.levels, play));
}
BENCHMARK(BM_CheckWallsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
