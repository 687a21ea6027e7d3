// Costs of the puzzle bots: one greedy choice on a settled board (read the
// board from the scene, list the swaps, value each), whole levels played
// headless by the greedy bot through the input queue, and by the strong bot,
// whose trials run in forked copies of the game (their CPU time is counted
// in: the CPU a level run costs, this process and its reaped children).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <chrono>
#include "bench/puzzle_level.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"
#include "puzzle/bots/bot.h"
#include "puzzle/bots/strong.h"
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
        auto bot = bots::MakeBot("greedy", seed++);
        st.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        bots::BotResult r = bots::PlayToEnd(*bot, bots::kFrameCap, kDt);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += r.frames * kDt;
        frames += r.frames;
        ++levels;
    }
    st.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
    st.counters["frames_per_level"] = levels ? static_cast<double>(frames) / levels : 0;
}
BENCHMARK(BM_GreedyLevel)->Arg(1)->Arg(13)->Arg(21)->Arg(848)->Unit(benchmark::kMillisecond)->Iterations(5);

// User and system time of this process and of the children it has reaped.
double CpuSeconds() {
    double t = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        t += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
             static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    }
    return t;
}

// A level played to its end by the strong bot at strength range(1): the CPU
// seconds of a run (the game and every trial), its trials and its score.
void BM_StrongLevel(benchmark::State& st) {
    const int level = static_cast<int>(st.range(0));
    const std::string name = "strong:" + std::to_string(st.range(1));
    double cpu = 0;
    long trials = 0, levels = 0, score = 0, wins = 0, frames = 0;
    uint64_t seed = 1;
    for (auto _ : st) {
        st.PauseTiming();
        OpenLevel(level, seed);
        auto bot = bots::MakeBot(name, seed++);
        st.ResumeTiming();
        const double c0 = CpuSeconds();
        bots::BotResult r = bots::PlayToEnd(*bot, bots::kFrameCap, kDt);
        cpu += CpuSeconds() - c0;
        trials += static_cast<bots::StrongBot*>(bot.get())->trials();
        score += r.score;
        wins += r.won ? 1 : 0;
        frames += r.frames;
        ++levels;
    }
    const double n = levels ? static_cast<double>(levels) : 1;
    st.counters["cpu_s_per_run"] = cpu / n;
    st.counters["trials_per_run"] = static_cast<double>(trials) / n;
    st.counters["ms_per_trial"] = trials ? 1000 * cpu / static_cast<double>(trials) : 0;
    st.counters["mean_score"] = static_cast<double>(score) / n;
    st.counters["win_rate"] = static_cast<double>(wins) / n;
    st.counters["frames_per_level"] = static_cast<double>(frames) / n;
}
BENCHMARK(BM_StrongLevel)
    ->Args({10, bots::kDefaultStrength})
    ->Args({13, bots::kDefaultStrength})
    ->Args({105, bots::kDefaultStrength})
    ->Args({505, bots::kDefaultStrength})
    ->Args({905, bots::kDefaultStrength})
    ->Args({10, 2})
    ->Args({10, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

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
