// A long scripted jewel match compared frame by frame with the trace under
// tests/golden/: every gem's position (in the grid and flying), every
// removal, the score and the clock. Work may be skipped for speed, but what
// a player sees must stay the same to the bit. GAMEBOX_RECORD_GOLDEN=1
// rewrites it.
#include "support/golden_trace.h"
#include <gtest/gtest.h>
#include <random>
#include "engine/core/checked_caches.h"
#include "engine/core/settings.h"
#include "jewel/layers.h"
#include "jewel/main.h"
#include "jewel/register.h"
#include "jewel_fixture.h"

namespace jewel {
namespace {

using namespace engine;

constexpr int kMaxFrames = 9000;
constexpr int kAfterEnd = 120;

std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    return b;
}

// The full game on its own board with specials, tapping a random gem and
// then a random neighbour whenever the board is still. The script draws
// from its own generator.
golden::Trace PlayRush(uint64_t seed) {
    harness::Reset(seed);
    RegisterScenes();
    Settings().SetInt("Tutorial", 1);
    Scenes::Load("jewel/Rush");
    golden::Trace t;
    Main* m = harness::Find<Main>();
    if (!m) return t;
    std::mt19937 script(static_cast<uint32_t>(seed));
    int still = 0, ended = -1;
    // Taps in flight: each is a press frame then a release frame.
    std::vector<Vec2> taps;
    int tapPhase = 0;
    for (int f = 1; f <= kMaxFrames && (ended < 0 || f - ended < kAfterEnd); ++f) {
        if (taps.empty() && !m->isCountingDown && !m->isEnded && still >= 3) {
            const int w = m->BoardWidth(), h = m->BoardHeight();
            int x = static_cast<int>(script() % static_cast<uint32_t>(w));
            int y = static_cast<int>(script() % static_cast<uint32_t>(h));
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const int* dd = d[script() % 4];
            int nx = std::clamp(x + dd[0], 0, w - 1), ny = std::clamp(y + dd[1], 0, h - 1);
            taps = {harness::ScreenOf({float(x), float(y), -1}), harness::ScreenOf({float(nx), float(ny), -1})};
            tapPhase = 0;
            still = 0;
        }
        if (!taps.empty()) {
            if (tapPhase % 2 == 0) Input::TouchBegin(0, taps[static_cast<size_t>(tapPhase / 2)]);
            else Input::TouchEnd(0, taps[static_cast<size_t>(tapPhase / 2)]);
            if (++tapPhase == 4) taps.clear();
        }
        harness::Step();
        still = testing::BoardStill(*m) ? still + 1 : 0;
        if (m->isEnded && ended < 0) ended = f;

        t.BeginFrame(f, "score " + std::to_string(m->_scoreTotal) + " clock " + Num(m->timing) +
                            (m->isCountingDown ? " countdown" : "") + (m->isEnded ? " ended" : ""));
        for (auto& o : World::Get().objects()) {
            if (o->layer != kGemLayer || o->parent() || o->destroyPending()) continue;
            t.State(o.get(), golden::Position(o.get()) + (o->activeInHierarchy() ? "" : " off"));
        }
        t.EndFrame();
    }
    return t;
}

TEST(JewelGoldenTrace, ScriptedMatchPlaysAsRecorded) {
    // Every kept answer is checked against a fresh one as the game plays.
    engine::CheckedCaches::Scope checks;
    for (uint64_t seed : {21u}) {
        SCOPED_TRACE(seed);
        golden::Trace t = PlayRush(seed);
        ASSERT_FALSE(t.text().empty()) << "no jewel scene";
        EXPECT_EQ(golden::CheckOrRecord("jewel_rush_seed" + std::to_string(seed) + ".trace", t), "");
    }
}

}  // namespace
}  // namespace jewel
