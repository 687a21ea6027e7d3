// Every game scene headless with no input: one frame's cost and the multiple
// of real time it runs at (6000 frames, 100 s of play, after the scene's
// first 2 s).
#include <benchmark/benchmark.h>
#include <string>
#include "app/games.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"

namespace {

constexpr float kDt = 1.0f / 60;

void LoadScene(const std::string& name) {
    static bool booted = false;
    if (!booted) {
        booted = true;
        engine::SetLogEcho(false);
        engine::Input::SetScreenSize({720, 1280});
        engine::BootOptions o;
        o.headless = true;
        o.memorySettings = true;
        engine::Boot(o);
        app::RegisterAllGames();
    }
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize({720, 1280});
    engine::Settings().SetInt("Tutorial", 1);
    engine::Scenes::Load(name);
    for (int i = 0; i < 120; ++i) engine::StepFrame(kDt);
}

void BM_SceneFrame(benchmark::State& st, const char* scene) {
    LoadScene(scene);
    if (!engine::World::Get().activeScene) {
        st.SkipWithError("scene did not load");
        return;
    }
    for (auto _ : st) engine::StepFrame(kDt);
    // Simulated seconds per second of wall time.
    st.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(st.iterations()) * kDt, benchmark::Counter::kIsRate);
}

#define SCENE(id, name) BENCHMARK_CAPTURE(BM_SceneFrame, id, name)->Unit(benchmark::kMicrosecond)->Iterations(6000)
SCENE(puzzle_Game, "puzzle/Game");
SCENE(jewel_Rush, "jewel/Rush");
SCENE(ships_Duel, "ships/Duel");
SCENE(hub_Hub, "hub/Hub");
SCENE(sandbox_World, "sandbox/World");
SCENE(zonemap_Map, "zonemap/Map");
SCENE(blocks_Blocks, "blocks/Blocks");
SCENE(asteroids_Asteroids, "asteroids/Asteroids");
SCENE(merge_Merge, "merge/Merge");

}  // namespace
