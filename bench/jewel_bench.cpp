// Costs of the jewel board: one frame of a game in play (the match step scans
// the whole grid every frame), and the run search alone.
#include <benchmark/benchmark.h>
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"
#include "jewel/main.h"
#include "jewel/register.h"

using namespace engine;

namespace {
jewel::Main* StartJewel() {
    static bool booted = false;
    if (!booted) {
        booted = true;
        SetLogEcho(false);
        BootOptions o;
        o.memorySettings = true;
        Boot(o);
        jewel::RegisterScenes();
    }
    World::Get().Reset();
    Input::SetScreenSize({720, 1280});
    Settings().SetInt("Tutorial", 1);
    Scenes::Load("jewel/Rush");
    auto* m = FindObjectOfType<jewel::Main>(true);
    for (int i = 0; i < 400; ++i) StepFrame(1.0f / 60);  // countdown and first cascades
    return m;
}

void BM_JewelFrameInPlay(benchmark::State& st) {
    jewel::Main* m = StartJewel();
    if (!m) {
        st.SkipWithError("no jewel board");
        return;
    }
    for (auto _ : st) {
        m->timing = 0;  // the clock never runs out
        StepFrame(1.0f / 60);
    }
}
BENCHMARK(BM_JewelFrameInPlay);

void BM_JewelFindMatch(benchmark::State& st) {
    jewel::Main* m = StartJewel();
    if (!m) {
        st.SkipWithError("no jewel board");
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(m->FindMatch(m->_arrayOfShapes));
}
BENCHMARK(BM_JewelFindMatch);
}  // namespace
