// 2D probe queries on a puzzle-sized board: 8 x 8 figures (0.9 wide at a
// pitch of 1), floor cells, spawn-point triggers and grid cells, 100 colliders
// in all. The naive scan runs the same exact test against every collider, so
// the gain of the broad phase can be read off side by side.
#include <benchmark/benchmark.h>
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/world2d.h"

using namespace engine;

namespace {

constexpr int kFigureLayer = 8, kFloorLayer = 9, kSpawnLayer = 10, kGridLayer = 11;
constexpr Vec2 kProbe{0.3f, 0.3f};

struct Board {
    std::vector<Object*> figures;

    Board() {
        World::Get().Reset();
        auto add = [](Vec2 p, Vec2 size, int layer, bool trigger) {
            Object* o = CreateObject("Piece");
            o->layer = layer;
            o->SetPosition(Vec3(p, 0));
            auto* c = o->AddComponent<BoxCollider2D>();
            c->size = size;
            c->isTrigger = trigger;
            return o;
        };
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) figures.push_back(add({float(x), float(y)}, {0.9f, 0.9f}, kFigureLayer, false));
        for (int x = 0; x < 8; ++x) {
            add({float(x), -1}, {1, 1}, kFloorLayer, false);
            add({float(x), 9}, {0.9f, 0.9f}, kSpawnLayer, true);
        }
        for (int i = 0; i < 20; ++i) add({float(i % 8), float(i / 8)}, {1, 1}, kGridLayer, false);
    }
    ~Board() { World::Get().Reset(); }
};

// The figure's fall probe: one row down.
Vec2 DownProbe(const Object* f) { return f->position().xy() + Vec2{0, -1}; }

// The same exact test against every collider, no broad phase.
Collider2D* NaiveOverlapBox(Vec2 centre, Vec2 size, LayerMask mask) {
    auto& w = phys::World2D::Get();
    w.Sync();
    phys::Shape2D probe = phys::Shape2D::MakeBox(centre, size * 0.5f, 0);
    for (auto* s : w.active())  // kept in creation order: the first hit is the answer
        if ((LayerBit(s->obj->layer) & mask) && phys::Overlaps(probe, s->shape)) return s->c;
    return nullptr;
}

void BM_OverlapBoxQuery(benchmark::State& state) {
    Board b;
    size_t i = 0;
    for (auto _ : state) {
        Object* f = b.figures[i++ % b.figures.size()];
        benchmark::DoNotOptimize(
            Physics2D::OverlapBox(DownProbe(f), kProbe, 0, LayerBit(kFigureLayer) | LayerBit(kFloorLayer), f));
    }
}
BENCHMARK(BM_OverlapBoxQuery);

void BM_NaiveScanQuery(benchmark::State& state) {
    Board b;
    size_t i = 0;
    for (auto _ : state) {
        Object* f = b.figures[i++ % b.figures.size()];
        benchmark::DoNotOptimize(NaiveOverlapBox(DownProbe(f), kProbe, LayerBit(kFigureLayer) | LayerBit(kFloorLayer)));
    }
}
BENCHMARK(BM_NaiveScanQuery);

// A frame of the board at rest: every figure probes below itself once.
void BM_OverlapBoxFrame64(benchmark::State& state) {
    Board b;
    for (auto _ : state)
        for (Object* f : b.figures)
            benchmark::DoNotOptimize(
                Physics2D::OverlapBox(DownProbe(f), kProbe, 0, LayerBit(kFigureLayer) | LayerBit(kFloorLayer), f));
}
BENCHMARK(BM_OverlapBoxFrame64);

void BM_NaiveScanFrame64(benchmark::State& state) {
    Board b;
    for (auto _ : state)
        for (Object* f : b.figures)
            benchmark::DoNotOptimize(
                NaiveOverlapBox(DownProbe(f), kProbe, LayerBit(kFigureLayer) | LayerBit(kFloorLayer)));
}
BENCHMARK(BM_NaiveScanFrame64);

// A frame of a falling board: every figure moves, then probes, so every query
// first brings the moved collider up to date.
void BM_OverlapBoxFrame64Moving(benchmark::State& state) {
    Board b;
    float dy = 0.001f;
    for (auto _ : state) {
        for (Object* f : b.figures) {
            f->Translate({0, dy, 0});
            benchmark::DoNotOptimize(
                Physics2D::OverlapBox(DownProbe(f), kProbe, 0, LayerBit(kFigureLayer) | LayerBit(kFloorLayer), f));
        }
        dy = -dy;
    }
}
BENCHMARK(BM_OverlapBoxFrame64Moving);

// The part of every query that checks each collider's transform and fields.
void BM_SyncOnly(benchmark::State& state) {
    Board b;
    for (auto _ : state) phys::World2D::Get().Sync();
}
BENCHMARK(BM_SyncOnly);

}  // namespace
