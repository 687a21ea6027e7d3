// The real game scene: starting levels, its controls, whole levels played.
#include <cmath>
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/run/dump.h"
#include "engine/ui/ui.h"
#include "levels/catalogue.h"
#include "puzzle/fig_gen.h"
#include "puzzle/register.h"
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

class GameSceneTest : public ::testing::Test {
 protected:
    MatchGM* m = nullptr;
    GlobalM* g = nullptr;

    void SetUp() override {
        harness::Reset(11);
        RegisterScenes();
    }
    void Open(int level = 0) {
        if (level > 0) ApplyCommandLineLevel(level);
        harness::Load("puzzle/Game");
        m = harness::Find<MatchGM>();
        g = harness::Find<GlobalM>();
    }
    bool Idle() const { return m->control && MatchGM::figuresMove.empty() && MatchGM::act == 0; }
    bool Settle(int limit = 1200) {
        harness::Step(2);
        for (int i = 0; i < limit && !Idle(); ++i) harness::Step();
        return Idle();
    }
    // Steps until the level manager `old` has been replaced by a new one.
    static void StepUntilNewManager(const engine::Ref<GlobalM>& old) {
        for (int i = 0; i < 60; ++i) {
            harness::Step();
            GlobalM* now = harness::Find<GlobalM>();
            if (now && now != old.get() && now->started()) return;
        }
    }
    static std::vector<FigureM*> Figures() { return engine::FindObjectsOfType<FigureM>(); }
    // Taps the interface element named `path` (under the canvas).
    void TapUI(const std::string& path) {
        engine::Object* canvas = engine::FindObjectByName("Canvas");
        ASSERT_NE(canvas, nullptr);
        engine::Object* o = canvas->Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Rect r = o->GetComponent<engine::UIRect>()->screenRect();
        harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Figures resting on the board, each at a cell centre. A figure that
    // landed on a falling one snaps to the cell again within a few frames.
    void ExpectOnGrid() {
        harness::Step(30);
        for (FigureM* f : Figures()) {
            engine::Vec3 p = f->gameObject()->position();
            float fx = p.x - kBoardLeft, fy = p.y - kFloorY;
            EXPECT_NEAR(fx, std::round(fx), 0.02f) << f->gameObject()->name;
            EXPECT_NEAR(fy, std::round(fy), 0.02f) << f->gameObject()->name;
        }
    }
};

TEST_F(GameSceneTest, OpenedWithoutALevelPlaysTheFirstOneAndSettles) {
    Open();
    EXPECT_TRUE(engine::LogContains("no level chosen"));
    EXPECT_EQ(GlobalM::lvl, 1);
    EXPECT_EQ(g->levelTxt->text, "Level 1");
    ASSERT_TRUE(Settle());
    // 64 cells and one waiting figure per spawn point, no line left.
    EXPECT_EQ(Figures().size(), 72u);
    for (FigureM* f : Figures()) EXPECT_LT(f->CheckLines().size(), 3u);
    ExpectOnGrid();
    for (auto* gen : engine::FindObjectsOfType<FigGen>()) EXPECT_NE(gen->cll, nullptr);
}

TEST_F(GameSceneTest, CommandLineLevelBuildsItsBoard) {
    // In the catalogue level 2 has grid cells, level 9 grid cells and boxes, level 46 boxes and chained figures.
    for (int level : {2, 9, 46}) {
        SCOPED_TRACE(level);
        SetUp();
        LevelM3 rec;
        ASSERT_TRUE(CatalogueLevel(level, rec));
        Open(level);
        EXPECT_EQ(GlobalM::lvl, level);
        EXPECT_EQ(g->moves, rec.movesStart);
        int grids = 0, boxes = 0, chains = 0;
        for (const V3Int& c : rec.startFigure) (c.z == 5 ? grids : boxes) += 1;
        for (const V3Int& c : rec.startFigureChain) chains += c.z < 5;
        // Lines that the random fill happens to form are removed before the
        // first frame ends; what they cleared counts toward the targets.
        EXPECT_EQ(static_cast<int>(engine::FindObjectsWithTag("Grid").size()) + g->nowFigure[5], grids);
        int boxObjects = 0, chained = 0;
        for (FigureM* f : Figures()) {
            boxObjects += f->box;
            chained += f->chain;
        }
        EXPECT_EQ(boxObjects + g->nowFigure[6], boxes);
        EXPECT_LE(chained, chains);
        EXPECT_GE(chained, chains > 0 ? 1 : 0);
        ASSERT_TRUE(Settle());
        ExpectOnGrid();
    }
}

// Chained boxes whose cells chained figures already hold are not placed; the
// box target then asks only for the boxes on the board (these levels asked
// for boxes that were never there and could not be won).
TEST_F(GameSceneTest, TheBoxTargetAsksOnlyForBoxesOnTheBoard) {
    for (int level : {236, 499, 886, 976}) {
        SCOPED_TRACE(level);
        SetUp();
        LevelM3 rec;
        ASSERT_TRUE(CatalogueLevel(level, rec));
        ASSERT_GT(rec.needFigureStart[6], 0);
        Open(level);
        int boxObjects = 0;
        for (FigureM* f : Figures()) boxObjects += f->box;
        EXPECT_LE(g->needFigure[6] - g->nowFigure[6], boxObjects);
        EXPECT_LT(g->needFigure[6], rec.needFigureStart[6]);
    }
}

TEST_F(GameSceneTest, WindowsOpenAndCloseFromTheirControls) {
    Open(1);
    ASSERT_TRUE(Settle());
    TapUI("Bottom/PauseButton");
    EXPECT_TRUE(g->pause);
    EXPECT_TRUE(g->pauseGO->activeSelf());
    EXPECT_TRUE(g->backGO->activeSelf());
    harness::Step(20);
    EXPECT_EQ(g->pauseGO->GetComponent<engine::Animator>()->currentState(), "Open");
    TapUI("PauseWindow/SoundButton");
    EXPECT_FALSE(MenuM3::sound);
    EXPECT_EQ(g->soundButt->sprite, g->soundOff);
    TapUI("PauseWindow/SoundButton");
    EXPECT_TRUE(MenuM3::sound);
    TapUI("PauseWindow/Resume");
    EXPECT_FALSE(g->pause);
    EXPECT_FALSE(g->pauseGO->activeSelf());
    EXPECT_FALSE(g->backGO->activeSelf());
    EXPECT_EQ(m->selectFigura, nullptr);  // the tap on the button did not reach the board

    TapUI("Bottom/ToolsButton");
    EXPECT_TRUE(g->monetGO->activeSelf());
    EXPECT_EQ(m->bombTxt->text, "0");
    TapUI("ResourceWindow/Close");
    EXPECT_FALSE(g->monetGO->activeSelf());
    EXPECT_FALSE(g->pause);

    TapUI("Bottom/PauseButton");
    TapUI("PauseWindow/Menu");  // leaves the game scene
    harness::Step(5);
    EXPECT_EQ(harness::Find<GlobalM>(), nullptr);
    EXPECT_EQ(engine::Scenes::Find("puzzle/Game"), nullptr);
}

TEST_F(GameSceneTest, NextLevelAndReplayStartTheLevelAgainFromTheEndWindows) {
    Open(1);
    ASSERT_TRUE(Settle());
    g->Win();
    engine::Ref<GlobalM> old(g);
    TapUI("WinWindow/Next");
    // Through the level select screen, which starts the next level at once.
    StepUntilNewManager(old);
    EXPECT_EQ(GlobalM::lvl, 2);
    ASSERT_EQ(engine::FindObjectsOfType<GlobalM>().size(), 1u);
    GlobalM* next = harness::Find<GlobalM>();
    EXPECT_TRUE(old == nullptr);  // the old manager is gone (its memory may be reused)
    ASSERT_NE(next, nullptr);
    EXPECT_NE(engine::Scenes::Find("puzzle/Game"), nullptr);
    EXPECT_EQ(engine::Scenes::Active()->name, "Empty");  // run-time clones go to the scratch scene
    g = next;
    m = harness::Find<MatchGM>();
    EXPECT_EQ(g->match.get(), m);
    int moves = g->moves;
    ASSERT_TRUE(Settle());
    EXPECT_GE(m->figursList.size(), 64u);  // the new board belongs to the new controller
    for (FigureM* f : Figures()) EXPECT_LT(f->CheckLines().size(), 3u);
    g->Lose();
    engine::Ref<GlobalM> before(g);
    TapUI("LoseWindow/Replay");
    StepUntilNewManager(before);
    EXPECT_EQ(GlobalM::lvl, 2);
    g = harness::Find<GlobalM>();
    EXPECT_EQ(g->moves, moves);
    EXPECT_FALSE(g->pause);
}

TEST_F(GameSceneTest, ScriptsReachTheManagerByNameAndTheDumpHoldsIt) {
    Open(3);
    EXPECT_EQ(engine::CallOperation("GameManager", "GlobalM", "PauseOpen"), "");
    EXPECT_TRUE(g->pause);
    EXPECT_EQ(engine::SetField("GameManager", "GlobalM", "moves", 2), "");
    EXPECT_EQ(g->moves, 2);
    engine::Json dump = engine::DumpWorld(false);
    std::string text = dump.dump();
    EXPECT_NE(text.find("\"figursList\""), std::string::npos);
    EXPECT_NE(text.find("\"needFigure\""), std::string::npos);
}

// A figure of the real board: the one covering cell (x, y), or none.
FigureM* FigureAt(int x, int y) {
    auto* col = engine::Physics2D::OverlapPoint({ColumnX(x), RowY(y)}, kFigureMask);
    return col ? col->gameObject()->GetComponent<FigureM>() : nullptr;
}

// The figure waiting in the spawn slot of column x.
FigureM* SlotFigure(GlobalM* g, int x) {
    FigGen* gen = g->creUps[static_cast<size_t>(x)]->GetComponent<FigGen>();
    engine::Object* o = gen ? gen->Held() : nullptr;
    return o ? o->GetComponent<FigureM>() : nullptr;
}

TEST_F(GameSceneTest, CascadeThroughNewSpawnsAfterTheLastMoveWinsAndNeverLoses) {
    // The bottom figure of column 0 goes (the delete tool, no move used) with
    // no moves left: the column drops one step, its slot figure with it. The
    // slot figure lands in the very frame it leaves its slot, and the figure
    // the spawn point creates then completes a line in the spawn row with
    // its two neighbours: the target.
    Open(1);
    ASSERT_TRUE(Settle());
    FigureM* bottom = FigureAt(0, 7);
    FigureM* s0 = SlotFigure(g, 0);
    FigureM* s1 = SlotFigure(g, 1);
    FigureM* s2 = SlotFigure(g, 2);
    ASSERT_TRUE(bottom && s0 && s1 && s2);
    ASSERT_FALSE(bottom->box || bottom->chain);
    int k = 0;  // a kind that makes no line before the new figure comes
    auto below = [](int x) {
        FigureM* f = FigureAt(x, 0);
        return f ? f->tipe : -1;
    };
    while (k == s0->tipe || k == below(1) || k == below(2)) ++k;
    s1->tipe = k;
    s2->tipe = k;
    m->figursPref = {g->startFigurePref[static_cast<size_t>(k)]};
    m->ringGen = false;
    g->scoreToWin = false;
    g->rings = 0;
    std::vector<int> need(7, -1);
    need[static_cast<size_t>(k)] = g->nowFigure[static_cast<size_t>(k)] + 3;
    g->needFigure = SharedList<int>(need);

    m->kdelite = 1;
    m->ClickDelite();
    harness::Tap(harness::ScreenOf(bottom->gameObject()->position()));
    ASSERT_FALSE(m->deliteArmed());
    g->moves = 0;
    bool won = false;
    for (int i = 0; i < 240 && !won; ++i) {
        harness::Step();
        ASSERT_FALSE(g->loseGO->activeSelf()) << "frame " << i;
        won = g->winGO->activeSelf();
    }
    EXPECT_TRUE(won);
    harness::Step(120);
    EXPECT_FALSE(g->loseGO->activeSelf());
    EXPECT_EQ(engine::Settings().GetInt("Win1"), 1);
}

TEST_F(GameSceneTest, FiguresWaitingInTheSpawnRowFormLines) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // (column, row); row -1 is the spawn row
    };
    const std::vector<Case> cases{
        {"along the spawn row", {{0, -1}, {1, -1}, {2, -1}}},
        {"down from the spawn row", {{5, -1}, {5, 0}, {5, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Open(1);
        ASSERT_TRUE(Settle());
        const int k = 2;
        std::vector<engine::Ref<engine::Object>> line;
        for (auto [x, y] : c.cells) {
            FigureM* f = y < 0 ? SlotFigure(g, x) : FigureAt(x, y);
            ASSERT_NE(f, nullptr);
            f->tipe = k;
            line.emplace_back(f->gameObject());
        }
        int before = g->nowFigure[k];
        m->TestAllM3(true);
        harness::Step();
        for (auto& o : line) EXPECT_TRUE(o == nullptr) << "removed as a line";
        EXPECT_GE(g->nowFigure[k], before + 3);
        ASSERT_TRUE(Settle());
        for (int x = 0; x < 8; ++x) EXPECT_NE(SlotFigure(g, x), nullptr) << "slot " << x << " filled again";
        for (FigureM* f : Figures()) EXPECT_LT(f->CheckLines().size(), 3u);
        ExpectOnGrid();
    }
}

TEST_F(GameSceneTest, SwipesIntoAndAlongTheSpawnRowLeaveNothingAboveIt) {
    struct Case {
        const char* name;
        int x, y;  // the swiped figure; row -1 is the spawn row
        engine::Vec2 delta;
    };
    const std::vector<Case> cases{
        {"up from the top row into the spawn row", 1, 0, {0, 30}},
        {"down from the spawn row", 4, -1, {0, -30}},
        {"along the spawn row", 6, -1, {-30, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Open(3);
        ASSERT_TRUE(Settle());
        float top = -1e9f;
        for (auto& s : g->creUps) top = std::max(top, s->position().y);
        int moves = g->moves;
        harness::Swipe(harness::ScreenOf({ColumnX(c.x), RowY(c.y), 0}),
                       harness::ScreenOf({ColumnX(c.x), RowY(c.y), 0}) + c.delta, 3);
        EXPECT_EQ(g->moves, moves - 1);
        ASSERT_TRUE(Settle());
        ExpectOnGrid();
        for (FigureM* f : Figures()) EXPECT_LE(f->gameObject()->position().y, top + 0.02f) << f->gameObject()->name;
        EXPECT_EQ(Figures().size(), 72u);
        for (int x = 0; x < 8; ++x) EXPECT_NE(SlotFigure(g, x), nullptr);
    }
}

// Plays a level by random swipes until it ends; true when it ended.
bool PlayRandomly(MatchGM* m, GlobalM* g, int maxFrames) {
    for (int frame = 0; frame < maxFrames;) {
        if (g->winGO->activeSelf() || g->loseGO->activeSelf()) return true;
        if (!(m->control && MatchGM::figuresMove.empty())) {
            harness::Step();
            ++frame;
            continue;
        }
        int x = engine::Random::Range(0, 8), y = engine::Random::Range(0, 8);
        int dir = engine::Random::Range(0, 4);
        const engine::Vec2 d[] = {{0, 30}, {0, -30}, {30, 0}, {-30, 0}};
        engine::Vec2 a = harness::ScreenOf({ColumnX(x), RowY(y), 0});
        harness::Swipe(a, a + d[dir], 2);
        frame += 4;
    }
    return false;
}

TEST_F(GameSceneTest, WholeLevelsPlayToTheirEnd) {
    for (int level : {1, 3, 5, 9}) {
        SCOPED_TRACE(level);
        SetUp();
        Open(level);
        ASSERT_TRUE(PlayRandomly(m, g, 60 * 600));
        EXPECT_TRUE(g->pause);
        ExpectOnGrid();
    }
}

}  // namespace
}  // namespace puzzle::testing
