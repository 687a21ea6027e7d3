// 2D probes after many changes: the probe grid, the kept answers of repeated
// probes and the area versions must never show a board other than the one
// there is.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>
#include "engine/physics/physics2d.h"
#include "support/harness.h"

using namespace engine;

namespace {

// Colliders on a grid of quarter units: no probe below ever just touches one,
// so overlap is plain bounds arithmetic here.
struct Piece {
    Object* obj = nullptr;
    BoxCollider2D* box = nullptr;
    Rigidbody2D* rb = nullptr;
    Vec2 size;
    bool alive = true;
};

bool Meets(Vec2 ac, Vec2 as, Vec2 bc, Vec2 bs) {
    const float ox = (as.x + bs.x) * 0.5f - std::fabs(ac.x - bc.x);
    const float oy = (as.y + bs.y) * 0.5f - std::fabs(ac.y - bc.y);
    return ox > 0.01f && oy > 0.01f;
}

class Physics2DProbeTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }
    std::vector<Piece> pieces;

    // Every live, active, simulated piece on a layer of `mask` meeting the probe, oldest first.
    std::vector<Collider2D*> Expected(Vec2 c, Vec2 s, LayerMask mask, const Object* ignore) const {
        std::vector<Collider2D*> out;
        for (const Piece& p : pieces) {
            if (!p.alive || !p.obj->activeInHierarchy() || !p.box->enabled() || p.obj == ignore) continue;
            if (p.rb && !p.rb->simulated) continue;
            if (!(LayerBit(p.obj->layer) & mask)) continue;
            if (Meets(p.obj->position().xy(), p.size, c, s)) out.push_back(p.box);
        }
        return out;
    }
};

// Random changes to a board of colliders, each checked by every probe, twice;
// the probe grid starts at `origin` and moves to `later` half way through.
void PlayRandomChanges(std::vector<Piece>& pieces, Vec2 origin, Vec2 later,
                       const std::function<std::vector<Collider2D*>(Vec2, Vec2, LayerMask, const Object*)>& expected) {
    Physics2D::SetProbeGridOrigin(origin);
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto quarter = [&](int lo, int hi) { return static_cast<float>(lo * 4 + pick((hi - lo) * 4 + 1)) * 0.25f; };
    const Vec2 sizes[] = {{0.5f, 0.5f}, {1, 1}, {0.25f, 1.5f}, {12, 0.5f}, {0.5f, 30}};  // the last two are wide
    for (int i = 0; i < 40; ++i) {
        Piece p;
        p.obj = CreateObject("Piece");
        p.obj->layer = pick(3);
        p.obj->SetPosition({quarter(-5, 5), quarter(-5, 5), 0});
        p.box = p.obj->AddComponent<BoxCollider2D>();
        p.size = sizes[i % 5 == 4 ? 3 + pick(2) : pick(3)];
        p.box->size = p.size;
        if (i % 7 == 3) {
            p.rb = p.obj->AddComponent<Rigidbody2D>();
            p.rb->bodyType = BodyType2D::Kinematic;
        }
        pieces.push_back(p);
    }
    // Probes on quarter-unit centres (edges 0.15 off): fixed ones, asked again
    // and again, and some far from the board.
    std::vector<Vec2> probes;
    for (int i = 0; i < 60; ++i) probes.push_back({quarter(-6, 6), quarter(-6, 6)});
    probes.push_back({4e6f, 0});
    const Vec2 probeSize{0.3f, 0.3f};

    const Physics2D::AreaWatch watch = Physics2D::WatchArea({0, 0}, {1, 1});
    for (int round = 0; round < 300; ++round) {
        if (round == 150) {
            Physics2D::SetProbeGridOrigin(later);
            if (!(later == origin)) {
                EXPECT_TRUE(Physics2D::AreaChanged(watch)) << "watches end with a move of the grid";
            }
        }
        Piece& p = pieces[pick(static_cast<int>(pieces.size()))];
        if (!p.alive) continue;
        switch (pick(7)) {
            case 0: p.obj->SetPosition({quarter(-5, 5), quarter(-5, 5), 0}); break;
            case 1: p.obj->SetPosition({p.obj->position().x, p.obj->position().y - 0.25f, 0}); break;
            case 2: p.obj->SetActive(!p.obj->activeSelf()); break;
            case 3: p.box->SetEnabled(!p.box->enabled()); break;
            case 4: p.obj->layer = pick(3); break;
            case 5:
                if (p.rb) p.rb->simulated = !p.rb->simulated;
                else p.obj->SetPosition({4e6f, 0, 0});
                break;
            case 6:
                Destroy(p.obj);
                p.alive = false;
                break;
        }
        if (round % 3 == 0) harness::Step();
        // Body switches and destructions show from the next frame on.
        const bool settled = round % 3 == 0;
        if (!settled) continue;
        for (int again = 0; again < 2; ++again)
            for (size_t k = 0; k < probes.size(); ++k) {
                const Vec2 c = probes[k];
                const LayerMask mask = k % 4 == 0 ? LayerBit(1) | LayerBit(2) : kAllLayers;
                const Object* ignore =
                    k % 5 == 0 && pieces[k % pieces.size()].alive ? pieces[k % pieces.size()].obj : nullptr;
                const auto want = expected(c, probeSize, mask, ignore);
                ASSERT_EQ(Physics2D::OverlapBoxAll(c, probeSize, 0, mask, ignore), want)
                    << "round " << round << " probe " << k;
                ASSERT_EQ(Physics2D::OverlapBox(c, probeSize, 0, mask, ignore), want.empty() ? nullptr : want.front())
                    << "round " << round << " probe " << k;
            }
    }
}

TEST_F(Physics2DProbeTest, RepeatedProbesFollowEveryChange) {
    // Grids on the colliders' quarter lines, off them, and moved in mid-game:
    // where the cells lie changes no answer.
    const Vec2 origins[][2] = {{{0, 0}, {0, 0}}, {{0, 0.5f}, {0, 0.5f}}, {{0.1f, 0.35f}, {0, 0}}, {{0, 0}, {0.5f, 0.5f}}};
    for (const auto& o : origins) {
        SCOPED_TRACE(testing::Message() << "origin " << o[0].x << "," << o[0].y << " then " << o[1].x << "," << o[1].y);
        harness::Reset();
        pieces.clear();
        PlayRandomChanges(pieces, o[0], o[1],
                          [&](Vec2 c, Vec2 sz, LayerMask m, const Object* ig) { return Expected(c, sz, m, ig); });
    }
}

// An area version moves with what happens in the area, and stays put for
// what happens elsewhere.
TEST_F(Physics2DProbeTest, AreaVersionsSeeOnlyTheirOwnArea) {
    auto put = [](Vec2 at) {
        Object* o = CreateObject("Box");
        o->SetPosition(Vec3(at, 0));
        o->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
        return o;
    };
    Object* near = put({0, 0});
    Object* far = put({20, 20});
    const Vec2 c{0, -0.5f}, s{0.4f, 1.4f};
    auto version = [&] { return Physics2D::AreaVersion(c, s); };
    harness::Step();
    uint64_t v = version();
    far->SetPosition({20, 19, 0});
    EXPECT_EQ(version(), v) << "a move far away";
    EXPECT_NE(Physics2D::StateVersion(), 0u);
    near->SetPosition({0, -0.25f, 0});
    EXPECT_NE(version(), v) << "a move inside";
    v = version();
    far->SetPosition({0, -1, 0});
    EXPECT_NE(version(), v) << "one coming in";
    v = version();
    far->SetActive(false);
    EXPECT_NE(version(), v) << "one switched off";
    v = version();
    Object* wide = CreateObject("Floor");
    wide->SetPosition({0, -40, 0});
    wide->AddComponent<BoxCollider2D>()->size = {100, 1};
    EXPECT_NE(version(), v) << "a wide collider made anywhere";
    v = version();
    Destroy(near);
    harness::Step();
    EXPECT_NE(version(), v) << "one destroyed";
    v = version();
    harness::Step(3);
    EXPECT_EQ(version(), v) << "frames with nothing happening";
    EXPECT_EQ(Physics2D::AreaVersion({1e30f, 0}, s), Physics2D::StateVersion())
        << "too big or too far: the whole world's";
}

// A layer, or one part of a collider's size or offset, assigned on its own
// shows at the next probe of the same frame, in kept answers and area
// watches alike.
TEST_F(Physics2DProbeTest, FieldsAssignedAloneShowAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Object*, BoxCollider2D*)> change;
    };
    const Case cases[] = {
        {"layer", [](Object* o, BoxCollider2D*) { o->layer = 3; }},
        {"size.x", [](Object*, BoxCollider2D* b) { b->size.x = 0.1f; }},
        {"offset.y", [](Object*, BoxCollider2D* b) { b->offset.y = 5; }},
        {"offset.x +=", [](Object*, BoxCollider2D* b) { b->offset.x += 5; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        harness::Reset();
        Object* o = CreateObject("Box");
        o->layer = 1;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {1, 1};
        Object* other = CreateObject("Far");
        other->SetPosition({0, 20, 0});
        other->AddComponent<BoxCollider2D>()->size = {1, 1};
        const Vec2 c{0.3f, 0}, s{0.2f, 0.2f};
        harness::Step();
        ASSERT_EQ(Physics2D::OverlapBox(c, s, 0, LayerBit(1)), box);
        ASSERT_EQ(Physics2D::OverlapBox(c, s, 0, LayerBit(1)), box);  // a kept answer from here on
        Physics2D::AreaWatch w = Physics2D::WatchArea(c, s);
        ASSERT_FALSE(Physics2D::AreaChanged(w));
        k.change(o, box);
        EXPECT_TRUE(Physics2D::AreaChanged(w));
        EXPECT_EQ(Physics2D::OverlapBox(c, s, 0, LayerBit(1)), nullptr);
        Physics2D::Unwatch(w);
    }
}

}  // namespace
