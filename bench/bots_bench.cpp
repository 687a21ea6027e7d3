// Costs of the puzzle bots: one greedy choice on a settled board (read the
// board from the scene, list the swaps, value each), and whole levels played
// headless by the greedy bot through the input queue.
#include <benchmark/benchmark.h>
#include <chrono>
#include "bench/puzzle_level.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"
#include "puzzle/bots/bot.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"
#include "puzzle/register.h"

namespace {

using namespace puzzle;
// Every benchmark starts from OpenLevel, which resets the world, seeds the random generator and
// loads the game scene, so a given level and seed start alike. Two of them step that board for a
// while, then time calls on it without stepping it further, so every iteration sees the same
// board. The whole-level one opens a new game in each iteration with the timer paused, and times
// only the play.
constexpr float kDt = 1.0f / 60;

using puzzle::bench::OpenLevel;

void BM_GreedyChoice(benchmark::State& st) {
    OpenLevel(1, 3);
    // 600 steps of 1/60 s are 10 simulated seconds, run before the timed loop.
    for (int i = 0; i < 600; ++i) engine::StepFrame(kDt);  // the start's cascades are over
    bots::BoardView board;
    std::vector<bots::Swap> legal;
    long lines = 0;
    bots::BoardPlan plan;
    for (auto _ : st) {
        bots::ReadBoard(board);
        bots::LegalSwaps(board, legal);
        bots::Plan(board, plan);
        // Summing the results and handing the sum to DoNotOptimize keeps the compiler from
        // dropping the evaluations as unused.
        for (const bots::Swap& s : legal) lines += bots::Evaluate(board, plan, s).matched > 0;
    }
    benchmark::DoNotOptimize(lines);
    st.counters["swaps"] = static_cast<double>(legal.size());
}
BENCHMARK(BM_GreedyChoice)->Unit(benchmark::kMicrosecond);

void BM_GreedyLevel(benchmark::State& st) {
    const int level = static_cast<int>(st.range(0));
    double simulated = 0, wall = 0;
    long frames = 0, levels = 0;
    uint64_t seed = 1;
    for (auto _ : st) {
        st.PauseTiming();
        OpenLevel(level, seed);
        // The level and its bot share one seed, and the increment comes after both uses, so the
        // five iterations play seeds 1 to 5.
        auto bot = bots::MakeBot("greedy", seed++);
        st.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        // The limit is 60 * 60 * 10 = 36000 frames, ten simulated minutes.
        bots::BotResult r = bots::PlayToEnd(*bot, 60L * 60 * 10, kDt);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += r.frames * kDt;
        frames += r.frames;
        ++levels;
    }
    // Simulated seconds over measured seconds: 3600 frames are 60 s of play, so finishing them in
    // 0.5 s gives 120.
    st.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
    st.counters["frames_per_level"] = levels ? static_cast<double>(frames) / levels : 0;
}
BENCHMARK(BM_GreedyLevel)->Arg(1)->Arg(13)->Arg(21)->Arg(848)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
namespace {
void BM_ReadBoardOnly(benchmark::State& st) {
    OpenLevel(1, 3);
    for (int i = 0; i < 600; ++i) engine::StepFrame(kDt);
    bots::BoardView board;
    for (auto _ : st) bots::ReadBoard(board);
    st.counters["components"] = static_cast<double>(engine::AllComponentsRaw().size());
}
BENCHMARK(BM_ReadBoardOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
