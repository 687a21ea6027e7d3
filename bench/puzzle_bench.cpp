// Costs of the physics match puzzle: one frame of an idle board, one match
// test, and a whole level played headless by random swipes.
#include <benchmark/benchmark.h>
#include <chrono>
#include "bench/puzzle_level.h"
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"
#include "puzzle/register.h"
#include "puzzle/scene_game.h"

namespace {

using namespace puzzle;
constexpr float kDt = 1.0f / 60;

using puzzle::bench::OpenLevel;

bool Idle(MatchGM* m) { return m->control && MatchGM::figuresMove.empty() && MatchGM::act == 0; }

MatchGM* SettledBoard() {
    // A score level far out of reach, so nothing ends it.
    LevelM3 l(1);
    l.movesStart = 100;
    l.winScoreStart = 1000000;
    l.creUpsStart = SharedList<int>::Filled(8, 0);
    l.solidDownsStart = SharedList<int>::Filled(8, 0);
    l.ringsStart = 0;
    OpenLevel(1, 3);
    GlobalM::SetNextLevel(l);
    engine::World::Get().Reset();
    engine::Scenes::Load("puzzle/Game");
    auto* m = engine::FindObjectOfType<MatchGM>();
    for (int i = 0; i < 3000 && !(i > 10 && Idle(m)); ++i) engine::StepFrame(kDt);
    for (int i = 0; i < 30; ++i) engine::StepFrame(kDt);  // stacks finish their landing snaps
    return m;
}

// Time per iteration as a share of a 60 Hz frame (16.7 ms).
void ShareOfFrame(benchmark::State& st) {
    st.counters["share_of_frame"] = benchmark::Counter(static_cast<double>(st.iterations()) * (1.0 / 60),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame of an idle 8 x 8 board (plus the eight waiting figures): every
// resting figure runs its fall check; the spawn points, the level manager's
// lose test and the interface run too.
void BM_IdleBoardFrame(benchmark::State& st) {
    MatchGM* m = SettledBoard();
    if (!Idle(m)) st.SkipWithError("board did not settle");
    for (auto _ : st) engine::StepFrame(kDt);
    ShareOfFrame(st);
}
BENCHMARK(BM_IdleBoardFrame)->Unit(benchmark::kMicrosecond);

// One match test over the board list of a settled board (no line found).
void BM_MatchTest(benchmark::State& st) {
    MatchGM* m = SettledBoard();
    m->moveAudio = nullptr;  // no settle sound clone per call
    for (auto _ : st) m->TestAllM3(true);
    ShareOfFrame(st);
}
BENCHMARK(BM_MatchTest)->Unit(benchmark::kMicrosecond);

// Random swipes on idle boards until the level ends.
void BM_WholeLevelHeadless(benchmark::State& st) {
    const int level = static_cast<int>(st.range(0));
    double simulated = 0, wall = 0;
    long frames = 0, levels = 0;
    uint64_t seed = 1;
    for (auto _ : st) {
        st.PauseTiming();
        OpenLevel(level, seed++);
        auto* m = engine::FindObjectOfType<MatchGM>();
        auto* g = engine::FindObjectOfType<GlobalM>();
        auto* cam = engine::Camera::main();
        st.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        long f = 0;
        int touchFrame = -1;
        engine::Vec2 from, to;
        while (f < 60 * 60 * 20 && !g->pause) {
            if (touchFrame < 0 && Idle(m)) {
                int x = engine::Random::Range(0, 8), y = engine::Random::Range(0, 8);
                const engine::Vec2 d[] = {{0, 30}, {0, -30}, {30, 0}, {-30, 0}};
                from = cam->WorldToScreenPoint({ColumnX(x), RowY(y), 0}).xy();
                to = from + d[engine::Random::Range(0, 4)];
                engine::Input::TouchBegin(0, from);
                touchFrame = 0;
            } else if (touchFrame == 1) {
                engine::Input::TouchMove(0, to);
            } else if (touchFrame == 2) {
                engine::Input::TouchEnd(0, to);
                touchFrame = -2;
            }
            engine::StepFrame(kDt);
            ++f;
            if (touchFrame >= 0) ++touchFrame;
            else if (touchFrame == -2) touchFrame = -1;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += f * kDt;
        frames += f;
        ++levels;
    }
    st.counters["times_real_time"] = wall > 0 ? simulated / wall : 0;
    st.counters["frames_per_level"] = levels ? static_cast<double>(frames) / levels : 0;
}
BENCHMARK(BM_WholeLevelHeadless)
    ->Arg(1)
    ->Arg(10)
    ->Arg(21)
    ->Arg(30)
    ->Arg(848)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
