// Drawing one frame at 720 x 1280 with the software renderer: a board of 64
// shapes with their labels, 30 more text labels and an interface canvas.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/run/boot.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {
// BuildBoard fills the world once, and Frame then draws it over and over into a surface in memory.
// The two benchmarks differ only in whether the score text changes before each draw, so the gap
// between them is the cost of one changing label. This pointer links the two functions: BuildBoard
// sets it to the first text line and Frame writes through it. It does not own the label, which
// belongs to the world that Frame resets at the end, so it must not be used after that.
TextLabel* scoreLabel = nullptr;

void BuildBoard() {
    World::Get().Reset();
    Input::SetScreenSize({720, 1280});
    static bool booted = false;
    if (!booted) {
        BootOptions o;
        o.memorySettings = true;
        Boot(o);
        booted = true;
    }
    Scenes::Create("Bench");
    Object* c = CreateObject("Main Camera");
    c->SetPosition({0, 0, -10});
    c->AddComponent<Camera>()->orthographicSize = 8;
    const Shape shapes[] = {Shape::Circle, Shape::Diamond, Shape::Star,
                            Shape::Heart,  Shape::Hexagon, Shape::RoundedRect};
    const unsigned colours[] = {0xff5a5f, 0x4f9cf7, 0xffd54a, 0xff6f9c, 0x5fd068, 0xc15cf2};
    for (int i = 0; i < 64; ++i) {
        Object* o = CreateObject("Cell");
        // Centres run from -3.5 to 3.5 both ways, with integer division giving the row: cell 10 is
        // column 2, row 1, at (-1.5, -2.5).
        o->SetPosition({-3.5f + (i % 8), -3.5f + (i / 8), 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite.shape = shapes[i % 6];
        // 7 leaves 1 when divided by 6, so this index equals i % 6 and each shape keeps one
        // colour.
        r->color = Color::Hex(colours[(i * 7) % 6]);
        r->size = {0.9f, 0.9f};
        Object* l = CreateObject("Label", o);
        // Slightly towards the camera, which stands at z = -10.
        l->SetLocalPosition({0, 0, -0.1f});
        auto* t = l->AddComponent<TextLabel>();
        // 37 and 100 share no factor, so all 64 labels show different numbers; cell 3 shows 111 %
        // 100 = 11.
        t->text = std::to_string((i * 37) % 100);
        t->fontSize = 28;
        t->sortingOrder = 1;
    }
    Object* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* top = ui::CreateElement("Top", canvas, {0.5f, 1}, {0, -80}, {680, 140});
    top->AddComponent<Image>()->color = Color::Hex(0x243150);
    Object* bar = ui::CreateElement("Bar", top, {0.5f, 0}, {0, 24}, {600, 24});
    auto* fill = bar->AddComponent<Image>();
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.6f;
    fill->color = Color::Hex(0x5fd068);
    for (int i = 0; i < 30; ++i) {
        Object* o = ui::CreateElement("Text", canvas, {0.5f, 0}, {i % 2 ? 170.0f : -170.0f, 40.0f + (i / 2) * 26.0f},
                                      {320, 26});
        auto* t = o->AddComponent<TextLabel>();
        t->text = i == 0 ? "<color=yellow>Score:</color> 0" : "Line " + std::to_string(i) + " <sprite=0> of text";
        t->fontSize = 20;
        t->icons = {Sprite{Shape::Star}};
        if (i == 0) scoreLabel = t;
    }
    for (int i = 0; i < 3; ++i) {
        Object* b = ui::CreateElement("Button", canvas, {0.5f, 0.5f}, {-220.0f + 220 * i, -520}, {200, 80});
        b->AddComponent<Image>()->color = Color::Hex(0x4f9cf7);
        b->AddComponent<Button>();
        auto* t = ui::CreateElement("Caption", b, {0.5f, 0.5f}, {0, 0}, {200, 80})->AddComponent<TextLabel>();
        t->text = i == 0 ? "Play" : i == 1 ? "Levels" : "Quit";
    }
    // The only frame this world is stepped; Frame just draws it.
    StepFrame(1 / 60.0f);
}

void Frame(benchmark::State& state, bool changingScore) {
    BuildBoard();
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    {
        // The context has its own scope so that it is gone before the renderer and surface it uses
        // are freed below.
        render::RenderContext ctx(r, surf);
        render::DrawWorld(ctx, {720, 1280});  // warm the caches, as a running game has them
        int score = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (auto _ : state) {
            // The score grows by 10 per draw, so the text always differs from the one drawn
            // before.
            if (changingScore) scoreLabel->text = "<color=yellow>Score:</color> " + std::to_string(score += 10);
            render::DrawWorld(ctx, {720, 1280});
            // SDL may queue draw commands; flushing makes their work fall inside the timed loop.
            SDL_RenderFlush(r);
            benchmark::DoNotOptimize(surf->pixels);
        }
        double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                          std::max<benchmark::IterationCount>(1, state.iterations());
        // An average of 4 ms gives 100 * 0.004 * 60 = 24 percent of a 60 Hz frame.
        state.counters["pct_of_16.7ms_frame"] = 100.0 * perFrame / (1.0 / 60);
    }
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    World::Get().Reset();
}

void BM_DrawBoardFrame(benchmark::State& s) { Frame(s, false); }
void BM_DrawBoardFrameScoreChanging(benchmark::State& s) { Frame(s, true); }
}  // namespace

BENCHMARK(BM_DrawBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBoardFrameScoreChanging)->Unit(benchmark::kMillisecond);
