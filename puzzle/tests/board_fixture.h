#pragma once
// A game scene without spawn points and without the random fill, on which a
// test places the figures it needs, cell by cell.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/input.h"
#include "engine/core/settings.h"
#include "engine/physics/physics2d.h"
#include "levels/menu_m3.h"
#include "puzzle/figure_m.h"
#include "puzzle/global_m.h"
#include "puzzle/layers.h"
#include "puzzle/match_gm.h"
#include "puzzle/scene_game.h"
#include "support/harness.h"

inline float Vec3Dist(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::Distance(a, b); }

namespace puzzle::testing {

// What the level manager starts with: a score level by default.
struct LevelSetup {
    int moves = 20;
    bool scoreToWin = true;
    int winScore = 100000;
    std::vector<int> need = std::vector<int>(7, -1);
    int rings = 0;
};

class BoardTest : public ::testing::Test {
 protected:
    GameScene gs;
    MatchGM* m = nullptr;
    GlobalM* g = nullptr;

    // Figure kinds for Put: 0-4 colours, 5 grid cell, 6 box, 7 ring, 8 bomb.
    static constexpr int kGrid = KindNumber(FigureKind::Grid), kBox = KindNumber(FigureKind::Box),
                         kRing = KindNumber(FigureKind::Ring), kBomb = KindNumber(FigureKind::Bomb);

    void SetUp() override { Build({}); }

    void Build(const LevelSetup& setup, bool spawners = false, bool fill = false) {
        harness::Reset(7);
        MenuM3::sound = true;
        LevelM3 level(1);
        level.movesStart = setup.moves;
        level.scoreToWinStart = setup.scoreToWin;
        level.winScoreStart = setup.winScore;
        level.needFigureStart = SharedList<int>(setup.need);
        level.ringsStart = setup.rings;
        level.creUpsStart = SharedList<int>::Filled(8, 0);
        level.solidDownsStart = SharedList<int>::Filled(8, 0);
        GlobalM::SetNextLevel(level);
        static GameScene* target = nullptr;
        static bool withSpawners = false, withFill = false;
        target = &gs;
        withSpawners = spawners;
        withFill = fill;
        engine::Scenes::Register("puzzletest", "Board", [](engine::Scene&) {
            *target = BuildGameScene({withSpawners, true});
            // No random fill: the level manager finds no floor anchors.
            if (!withFill) target->global->solidDowns.clear();
        });
        harness::Load("puzzletest/Board");
        m = gs.match;
        g = gs.global;
        harness::Step(8);  // the controller ignores the first tenth of a second
    }

    engine::Vec3 Cell(int x, int y) const { return {ColumnX(x), RowY(y), 0}; }

    engine::Object* Put(int kind, int x, int y, bool chained = false) {
        return m->CreateFigura(gs.templates.of(static_cast<FigureKind>(kind)), Cell(x, y), {}, false, chained);
    }
    // Rows top to bottom, aligned to the bottom row; '.' empty, '0'-'4' colours,
    // 'a'-'e' chained colours, 'B' box, 'R' ring, 'X' bomb.
    void Rows(const std::vector<std::string>& rows) {
        int first = 8 - static_cast<int>(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t x = 0; x < rows[r].size() && x < 8; ++x) {
                char c = rows[r][x];
                int y = first + static_cast<int>(r), cx = static_cast<int>(x);
                if (c >= '0' && c <= '4') Put(c - '0', cx, y);
                if (c >= 'a' && c <= 'e') Put(c - 'a', cx, y, true);
                if (c == 'B') Put(kBox, cx, y);
                if (c == 'R') Put(kRing, cx, y);
                if (c == 'X') Put(kBomb, cx, y);
            }
        harness::Step(2);
    }

    // The figure whose collider covers cell (x, y), or none.
    FigureM* At(int x, int y) const {
        engine::Vec3 c = Cell(x, y);
        auto* col = engine::Physics2D::OverlapPoint(c.xy(), kFigureMask);
        return col ? col->gameObject()->GetComponent<FigureM>() : nullptr;
    }
    // The board as rows of kinds, '.' for empty, like Rows() takes them.
    std::string Row(int y) const {
        std::string s;
        for (int x = 0; x < 8; ++x) {
            FigureM* f = At(x, y);
            s += !f          ? '.'
                 : f->box    ? 'B'
                 : f->ring   ? 'R'
                 : f->almaze ? 'X'
                             : static_cast<char>((f->chain ? 'a' : '0') + f->tipe);
        }
        return s;
    }
    bool Idle() const { return m->control && MatchGM::figuresMove.empty() && MatchGM::act == 0; }
    // Steps until the board is idle again; false after `limit` frames.
    bool Settle(int limit = 600) {
        harness::Step(2);
        for (int i = 0; i < limit; ++i) {
            if (Idle()) return true;
            harness::Step();
        }
        return Idle();
    }
    engine::Vec2 Screen(int x, int y) const { return harness::ScreenOf(Cell(x, y)); }
    void Swipe(int x, int y, engine::Vec2 delta) {
        engine::Vec2 a = Screen(x, y);
        harness::Swipe(a, a + delta, 1);
    }
    void Tap(int x, int y) { harness::Tap(Screen(x, y)); }
};

}  // namespace puzzle::testing
