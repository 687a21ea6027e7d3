// Costs of the puzzle's screens and its level catalogue: opening the level
// select screen with the whole catalogue, its idle frame, a switch between
// screens once the next one is preloaded, and the generator's two runs.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include "engine/core/assets.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"
#include "levels/ad_service.h"
#include "levels/catalogue.h"
#include "levels/generator_data.h"
#include "levels/leve_selectl_manager.h"
#include "levels/level_start.h"
#include "levels/load_manager.h"
#include "levels/load_ob_m3.h"
#include "levels/menu_m3.h"
#include "levels/world_select_m3.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"
#include "puzzle/register.h"

namespace {

using namespace puzzle;
constexpr float kDt = 1.0f / 60;

void Fresh() {
    static bool booted = false;
    if (!booted) {
        booted = true;
        engine::SetLogEcho(false);
        engine::Input::SetScreenSize({720, 1280});
        engine::BootOptions o;
        o.memorySettings = true;
        engine::Boot(o);
        RegisterScenes();
        AdService::startMode = AdMode::Never;
        ShippedCatalogue();  // read once per program, while the menu is up
    }
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize({720, 1280});
    engine::Random::Seed(5);
    engine::ClearLog();
}

int Buttons() { return static_cast<int>(engine::FindObjectsOfType<LevelStart>(true).size()); }

// The level select screen built and all its worlds cloned with their buttons
// (every cloner fired at once), through the first frame, in which every
// behaviour starts.
void BM_LevelSelectOpen(benchmark::State& st) {
    int buttons = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Fresh();
        st.ResumeTiming();
        engine::Scenes::Load("puzzle/LevelSelect");
        for (LoadObM3* l : engine::FindObjectsOfType<LoadObM3>()) l->CreNow();
        engine::StepFrame(kDt);
        st.PauseTiming();
        buttons = Buttons();
        st.ResumeTiming();
    }
    st.counters["buttons"] = buttons;
}
BENCHMARK(BM_LevelSelectOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// Reading and checking the shipped catalogue (done once, when the main menu opens).
void BM_ReadShippedCatalogue(benchmark::State& st) {
    std::string text;
    if (!engine::Assets::ReadText("puzzle/catalogue.json", text)) {
        st.SkipWithError("no catalogue");
        return;
    }
    for (auto _ : st) {
        Catalogue c;
        std::string error;
        if (!ParseCatalogue(text, c, error)) st.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ReadShippedCatalogue)->Unit(benchmark::kMillisecond);

// One frame of the level select screen at rest, every world closed.
void BM_LevelSelectIdleFrame(benchmark::State& st) {
    Fresh();
    engine::Scenes::Load("puzzle/LevelSelect");
    for (int i = 0; i < 60; ++i) engine::StepFrame(kDt);
    st.counters["buttons"] = Buttons();
    for (auto _ : st) engine::StepFrame(kDt);
}
BENCHMARK(BM_LevelSelectIdleFrame)->Unit(benchmark::kMicrosecond);

// The same with world 1 open (its 100 buttons shown).
void BM_LevelSelectIdleFrameWorldOpen(benchmark::State& st) {
    Fresh();
    engine::Scenes::Load("puzzle/LevelSelect");
    for (int i = 0; i < 60; ++i) engine::StepFrame(kDt);
    WorldSelectM3* first = nullptr;
    for (WorldSelectM3* w : engine::FindObjectsOfType<WorldSelectM3>())
        if (w->gameObject()->name == "World1(Clone)") first = w;
    if (!first) {
        st.SkipWithError("no world 1");
        return;
    }
    first->Click();
    for (int i = 0; i < 600 && !(first->op && !first->busy()); ++i) engine::StepFrame(kDt);
    for (int i = 0; i < 120; ++i) engine::StepFrame(kDt);
    for (auto _ : st) engine::StepFrame(kDt);
}
BENCHMARK(BM_LevelSelectIdleFrameWorldOpen)->Unit(benchmark::kMicrosecond);

// A world of 100 buttons opened by a tap: the whole run, and its longest
// frame (the step that shows positions 25 to 99 at once, each button's first frame).
void BM_WorldOpenRun(benchmark::State& st) {
    double worst = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Fresh();
        engine::Scenes::Load("puzzle/LevelSelect");
        for (int i = 0; i < 60; ++i) engine::StepFrame(kDt);
        WorldSelectM3* first = nullptr;
        for (WorldSelectM3* w : engine::FindObjectsOfType<WorldSelectM3>())
            if (w->gameObject()->name == "World1(Clone)") first = w;
        st.ResumeTiming();
        first->Click();
        for (int i = 0; i < 600 && !(first->op && !first->busy()); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            engine::StepFrame(kDt);
            worst = std::max(worst,
                             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    st.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_WorldOpenRun)->Unit(benchmark::kMillisecond)->Iterations(5);

// Menu to level select with "LevelSelect" held at 0.9: the frames from the
// play control until the new screen is active, all their main-thread work.
void BM_SwitchMenuToLevelSelect(benchmark::State& st) {
    long frames = 0, runs = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Fresh();
        engine::Scenes::Load("puzzle/MainMenu");
        for (int i = 0; i < 5; ++i) engine::StepFrame(kDt);
        MenuM3* menu = engine::FindObjectOfType<MenuM3>();
        st.ResumeTiming();
        menu->PlayGame();
        int f = 0;
        while (!LoadManager::async2->isDone && f < 10) {
            engine::StepFrame(kDt);
            ++f;
        }
        frames += f;
        ++runs;
    }
    st.counters["frames"] = runs ? static_cast<double>(frames) / runs : 0;
}
BENCHMARK(BM_SwitchMenuToLevelSelect)->Unit(benchmark::kMillisecond)->Iterations(20);

// Level select to game with "Game" held at 0.9: from the level button's tap
// until the board is built and its first frame has run.
void BM_SwitchLevelSelectToGame(benchmark::State& st) {
    long frames = 0, runs = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Fresh();
        engine::Scenes::Load("puzzle/MainMenu");
        for (int i = 0; i < 5; ++i) engine::StepFrame(kDt);
        engine::FindObjectOfType<MenuM3>()->PlayGame();
        for (int i = 0; i < 60; ++i) engine::StepFrame(kDt);  // every world in, "Game" held
        LevelM3 first;
        CatalogueLevel(1, first);
        st.ResumeTiming();
        LeveSelectlManager::LoadLevel(first);
        int f = 0;
        GlobalM* g = nullptr;
        while (!(g && g->started()) && f < 10) {
            engine::StepFrame(kDt);
            ++f;
            g = engine::FindObjectOfType<GlobalM>();
        }
        frames += f;
        ++runs;
    }
    st.counters["frames"] = runs ? static_cast<double>(frames) / runs : 0;
}
BENCHMARK(BM_SwitchLevelSelectToGame)->Unit(benchmark::kMillisecond)->Iterations(20);

// levelgen generate and top-up of the whole catalogue, with the file's text.
void BM_GenerateAndTopUpCatalogue(benchmark::State& st) {
    LevelGenerate data;
    std::string error;
    if (!LoadGeneratorData(engine::Assets::Root() + "/puzzle", data, error)) {
        st.SkipWithError(error.c_str());
        return;
    }
    size_t levels = 0;
    for (auto _ : st) {
        LevelGenerate gen;
        gen.orderFish = data.orderFish;
        gen.gridPresets = data.gridPresets;
        gen.boxPresets = data.boxPresets;
        gen.chainPresets = data.chainPresets;
        gen.upDownPresets = data.upDownPresets;
        gen.worldIn = data.worldIn;
        gen.worlds = data.worlds;
        gen.offRight = data.offRight;
        gen.k_offRight = data.k_offRight;
        Catalogue c;
        GenerateCatalogue(gen, 1223, c);
        TopUpCatalogue(gen, 2026, c);
        std::string text = CatalogueText(c);
        benchmark::DoNotOptimize(text);
        levels = c.levels.size();
    }
    st.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_GenerateAndTopUpCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
