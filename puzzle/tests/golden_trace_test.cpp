// Long scripted games of the puzzle compared frame by frame with the traces
// under tests/golden/: every figure's position and kind, every removal, the
// score, the moves left. Work may be skipped for speed, but what a player
// sees must stay the same to the bit. GAMEBOX_RECORD_GOLDEN=1 rewrites them.
#include "support/golden_trace.h"
#include <gtest/gtest.h>
#include <random>
#include "engine/core/camera.h"
#include "engine/core/checked_caches.h"
#include "engine/core/input.h"
#include "levels/menu_m3.h"
#include "puzzle/figure_m.h"
#include "puzzle/global_m.h"
#include "puzzle/match_gm.h"
#include "puzzle/register.h"
#include "puzzle/scene_game.h"
#include "support/harness.h"

namespace puzzle {
namespace {

constexpr int kMaxFrames = 3000;  // a guard: every level here ends well before it
constexpr int kAfterEnd = 60;     // frames kept after the end window opens

bool Idle(MatchGM* m) { return m->control && MatchGM::figuresMove.empty() && MatchGM::act == 0; }

// Plays `level` with swipes in random directions on random cells whenever
// the board is idle; the script draws from its own generator, so it does not
// disturb the game's random source.
golden::Trace PlayLevel(int level, uint64_t seed) {
    harness::Reset(seed);
    RegisterScenes();
    ApplyCommandLineLevel(level);
    harness::Load("puzzle/Game");
    golden::Trace t;
    auto* m = harness::Find<MatchGM>();
    auto* g = harness::Find<GlobalM>();
    if (!m || !g) return t;
    std::mt19937 script(static_cast<uint32_t>(seed * 7919 + static_cast<uint64_t>(level)));
    int touchFrame = -1, ended = -1;
    engine::Vec2 from, to;
    for (int f = 1; f <= kMaxFrames && (ended < 0 || f - ended < kAfterEnd); ++f) {
        if (touchFrame < 0 && Idle(m) && !g->pause) {
            int x = static_cast<int>(script() % 8), y = static_cast<int>(script() % 8);
            const engine::Vec2 d[] = {{0, 30}, {0, -30}, {30, 0}, {-30, 0}};
            from = engine::Camera::main()->WorldToScreenPoint({ColumnX(x), RowY(y), 0}).xy();
            to = from + d[script() % 4];
            engine::Input::TouchBegin(0, from);
            touchFrame = 0;
        } else if (touchFrame == 1) {
            engine::Input::TouchMove(0, to);
        } else if (touchFrame == 2) {
            engine::Input::TouchEnd(0, to);
            touchFrame = -2;
        }
        harness::Step();
        if (touchFrame >= 0) ++touchFrame;
        else if (touchFrame == -2) touchFrame = -1;
        if (g->pause && ended < 0) ended = f;

        t.BeginFrame(f, "score " + std::to_string(g->score) + " moves " + std::to_string(g->moves) + " act " +
                            std::to_string(MatchGM::act) + (g->pause ? " pause" : ""));
        for (FigureM* fig : engine::FindObjectsOfType<FigureM>(true)) {
            const engine::Object* o = fig->gameObject();
            if (o->destroyPending()) continue;
            t.State(o, golden::Position(o) + " k" + std::to_string(fig->tipe) + (fig->box ? " box" : "") +
                           (fig->ring ? " ring" : "") + (fig->chain ? " chain" : "") +
                           (o->activeInHierarchy() ? "" : " off"));
        }
        t.EndFrame();
    }
    return t;
}

struct GoldenGame {
    int level;
    uint64_t seed;
    const char* file;
};

TEST(PuzzleGoldenTrace, ScriptedGamesPlayAsRecorded) {
    // Every kept answer is checked against a fresh one as the game plays.
    engine::CheckedCaches::Scope checks;
    // Level 1; level 21 has rings and boxes; level 22 grid cells and rings; level 848 is a
    // late level with chains, boxes, rings and grid cells together.
    const GoldenGame games[] = {{1, 11, "puzzle_level1.trace"},     {1, 14, "puzzle_level1_seed14.trace"},
                                {21, 12, "puzzle_level21.trace"},   {21, 15, "puzzle_level21_seed15.trace"},
                                {848, 13, "puzzle_level848.trace"}, {22, 16, "puzzle_level22.trace"}};
    for (const auto& gg : games) {
        SCOPED_TRACE(gg.file);
        golden::Trace t = PlayLevel(gg.level, gg.seed);
        ASSERT_FALSE(t.text().empty()) << "no puzzle scene";
        EXPECT_EQ(golden::CheckOrRecord(gg.file, t), "");
    }
}

}  // namespace
}  // namespace puzzle
