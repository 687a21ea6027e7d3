// Costs of the frame loop: idle behaviours, waiting sequences, tweens, destruction.
#include <benchmark/benchmark.h>
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/run/boot.h"

using namespace engine;

namespace {
// Each benchmark fills an empty world with one kind of load, steps it once untimed, and then times
// further work on it. Fresh boots the engine on first use and clears the world on each call, so no
// load leaks into the next measurement. Idle has an empty Update, which leaves the engine's own
// cost per behaviour as what is measured.
class Idle : public Behaviour {
 public:
    void Update() override {}
};

class Sleeper : public Behaviour {
 public:
    // Never finishes: it waits for the next frame again each time it resumes, so the number of
    // waiting sequences stays constant.
    Seq Loop() {
        for (;;) co_await NextFrame();
    }
};

// The flag is static because the benchmark library may call a benchmark function several times
// while it looks for an iteration count, and the boot must happen once.
void Fresh() {
    static bool booted = false;
    if (!booted) {
        booted = true;
        SetLogEcho(false);
        BootOptions o;
        o.memorySettings = true;
        Boot(o);
    }
    World::Get().Reset();
}

void BM_FrameOf10000IdleObjects(benchmark::State& st) {
    Fresh();
    for (int i = 0; i < 10000; ++i) CreateObject("o")->AddComponent<Idle>();
    // This first frame stays outside the timed loop, so work done only once for new objects does
    // not count.
    StepFrame(1.0f / 60);
    for (auto _ : st) StepFrame(1.0f / 60);
    World::Get().Reset();
}
BENCHMARK(BM_FrameOf10000IdleObjects)->Unit(benchmark::kMillisecond);

void BM_Resume10000Sequences(benchmark::State& st) {
    Fresh();
    for (int i = 0; i < 10000; ++i) {
        auto* s = CreateObject("s")->AddComponent<Sleeper>();
        s->StartSequence(s->Loop());
    }
    StepFrame(1.0f / 60);
    for (auto _ : st) StepFrame(1.0f / 60);
    World::Get().Reset();
}
BENCHMARK(BM_Resume10000Sequences)->Unit(benchmark::kMillisecond);

void BM_Advance10000Tweens(benchmark::State& st) {
    Fresh();
    for (int i = 0; i < 10000; ++i) {
        Object* o = CreateObject("t");
        // Loops without end. A single one-second run would be over after about 60 frames, and
        // later iterations would time no tweens.
        Tweens::MoveLocal(o, {1, 1, 0}, 1.0f)->SetLoops(-1, LoopType::Yoyo);
    }
    StepFrame(1.0f / 60);
    for (auto _ : st) StepFrame(1.0f / 60);
    World::Get().Reset();
}
BENCHMARK(BM_Advance10000Tweens)->Unit(benchmark::kMillisecond);

// Destroying 1000 of 10000 objects: the frame that carries out the destruction.
void BM_Destroy1000Objects(benchmark::State& st) {
    Fresh();
    std::vector<Object*> keep;
    for (int i = 0; i < 9000; ++i) CreateObject("keep")->AddComponent<Idle>();
    StepFrame(1.0f / 60);
    for (auto _ : st) {
        st.PauseTiming();
        std::vector<Object*> victims;
        for (int i = 0; i < 1000; ++i) {
            Object* o = CreateObject("victim");
            o->AddComponent<Idle>();
            victims.push_back(o);
        }
        StepFrame(1.0f / 60);
        st.ResumeTiming();
        for (auto* v : victims) Destroy(v);
        // Flushing inside the timed part charges the destruction to this iteration and brings the
        // world back to 9000 objects before the next 1000 are made.
        World::Get().FlushDestroyed();
    }
    World::Get().Reset();
}
BENCHMARK(BM_Destroy1000Objects)->Unit(benchmark::kMillisecond);
}  // namespace
