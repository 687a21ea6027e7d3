// The booster tools on small boards, their stored counts, and the rewarded
// advert that buys a charge of a tool with none left.
#include <cmath>
#include <set>
#include <utility>
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "levels/ad_service.h"
#include "levels/monet_match.h"
#include "puzzle/fig_gen.h"
#include "puzzle/register.h"
#include "puzzle/tests/board_fixture.h"

namespace puzzle::testing {
namespace {

class ToolsTest : public BoardTest {
 protected:
    // Adverts report at once (the placeholder advert's own paths are tested with the service).
    ToolsTest() { AdService::startMode = AdMode::Instant; }
    ~ToolsTest() override { AdService::startMode.reset(); }
    // Opens the board again, so the controller reads the settings store anew.
    void Reopen() {
        harness::Load("puzzletest/Board");
        m = gs.match;
        g = gs.global;
        harness::Step(8);
    }
    void SetCounts(int bomb, int random, int mover, int delite) {
        auto& s = engine::Settings();
        s.SetInt("bomb", bomb);
        s.SetInt("random", random);
        s.SetInt("mover", mover);
        s.SetInt("delite", delite);
        Reopen();
    }
    int Figures() const {
        int n = 0;
        for (auto* f : engine::FindObjectsOfType<FigureM>())
            if (!f->box) ++n;
        return n;
    }
    // Steps until the advert under way has reported its result.
    void WatchAdvert() {
        for (int i = 0; i < 300 && AdService::Get().showing(); ++i) harness::Step();
        harness::Step();
    }
};

TEST_F(ToolsTest, CountsAreReadFromAndWrittenToTheSettingsStore) {
    // A first start has no stored counts: every badge shows 0.
    EXPECT_EQ(m->bombTxt->text, "0");
    EXPECT_EQ(m->deliteTxt->text, "0");

    SetCounts(3, 1, 0, 5);
    EXPECT_EQ(m->kbomb, 3);
    EXPECT_EQ(m->krandom, 1);
    EXPECT_EQ(m->kmover, 0);
    EXPECT_EQ(m->kdelite, 5);
    EXPECT_EQ(m->bombTxt->text, "3");
    EXPECT_EQ(m->deliteTxt->text, "5");
    m->ClickDelite();
    EXPECT_EQ(engine::Settings().GetInt("delite"), 4);
    EXPECT_EQ(m->deliteTxt->text, "4");

    // A damaged store with a negative count reads as no charge.
    SetCounts(-4, 0, 0, 0);
    EXPECT_EQ(m->kbomb, 0);
    EXPECT_TRUE(engine::LogContains("negative"));
}

TEST_F(ToolsTest, BombReplacesOneFigureWithABomb) {
    SetCounts(1, 0, 0, 0);
    Rows({"1032", "0123"});
    int before = Figures();
    m->ClickCreateBoomb();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Figures(), before);  // one figure went, one bomb came
    int bombs = 0, filled = 0;
    for (int y = 6; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            if (FigureM* f = At(x, y)) {
                ++filled;
                bombs += f->almaze;
            }
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(filled, before);  // each in a cell of its own
    EXPECT_EQ(m->kbomb, 0);
    EXPECT_EQ(engine::Settings().GetInt("bomb"), 0);

    // The last entry of the board list is never chosen: here the chained
    // figure is. It only loses its chain, and no bomb lands on top of it.
    SetCounts(1, 0, 0, 0);
    Rows({"a1"});
    m->ClickCreateBoomb();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "01......");
    EXPECT_EQ(Figures(), 2);
    EXPECT_EQ(m->kbomb, 0);
}

TEST_F(ToolsTest, ShuffleSwapsMirroredPairsAndLeavesChainedFiguresInPlace) {
    SetCounts(0, 1, 0, 0);
    Rows({"0123", "23a1"});
    ASSERT_TRUE(Settle());
    m->ClickRandomaze();
    EXPECT_EQ(MatchGM::act, 3);
    EXPECT_FALSE(m->control);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(6), "1323....");
    EXPECT_EQ(Row(7), "21a0....");
    EXPECT_EQ(m->krandom, 0);
    EXPECT_EQ(engine::Settings().GetInt("random"), 0);
}

TEST_F(ToolsTest, MoverLetsASwapWithoutALineStand) {
    SetCounts(0, 0, 1, 0);
    Rows({"4040", "0123"});
    ASSERT_TRUE(Settle());
    m->ClickMover();
    m->ClickMover();  // already armed: no second charge
    EXPECT_TRUE(m->moverArmed());
    EXPECT_EQ(m->kmover, 0);
    Swipe(1, 7, {20, 0});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "0213....");
    EXPECT_FALSE(m->moverArmed());
}

TEST_F(ToolsTest, DeleteRemovesTheTappedFigureWithoutCreditOrMove) {
    SetCounts(0, 0, 0, 2);
    Rows({"4040", "0123"});
    ASSERT_TRUE(Settle());
    m->ClickDelite();
    m->ClickDelite();
    EXPECT_EQ(m->kdelite, 1);
    int moves = g->moves;
    std::vector<int> credited = g->nowFigure;
    Tap(3, 7);
    EXPECT_FALSE(m->deliteArmed());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Row(7), "0120....");  // the figure above fell into the gap
    EXPECT_EQ(Row(6), "404.....");
    EXPECT_EQ(g->moves, moves);
    EXPECT_EQ(g->nowFigure, credited);
}

TEST_F(ToolsTest, DeleteOnASpecialFigureFiresItsBlastWithoutCreditOrMove) {
    SetCounts(0, 0, 0, 1);
    Rows({"4040", "0123"});
    ASSERT_TRUE(Settle());
    FigureM* special = At(1, 7);
    special->superVert = true;  // clears its row
    special->notSpecial = true;
    int moves = g->moves;
    std::vector<int> credited = g->nowFigure;
    engine::Ref<FigureM> ref(special);
    m->ClickDelite();
    Tap(1, 7);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ref == nullptr);    // removed by the tool, its blast fired (below)
    EXPECT_EQ(Row(7), "4040....");  // the whole row went, the row above fell in
    EXPECT_EQ(Row(6), "........");
    EXPECT_EQ(g->moves, moves);
    EXPECT_EQ(g->nowFigure, credited);
    // The blast doubles every weight: twice kof for the special and for each of the three others.
    EXPECT_EQ(g->score, 8 * static_cast<int>(kScoreWeight));
}

TEST_F(ToolsTest, AToolWithNoChargeAsksForAnAdvertThatAddsOne) {
    Rows({"4040", "0123"});
    ASSERT_TRUE(Settle());
    m->ClickMover();
    EXPECT_FALSE(m->moverArmed());  // not used, even once the advert is watched
    EXPECT_EQ(m->monetization->nres, 2);
    EXPECT_TRUE(AdService::Get().showing());
    WatchAdvert();
    EXPECT_EQ(m->kmover, 1);
    EXPECT_EQ(m->moverTxt->text, "1");
    EXPECT_EQ(engine::Settings().GetInt("mover"), 1);
    EXPECT_EQ(m->monetization->nres, -1);
    EXPECT_FALSE(m->moverArmed());
    // A later finished advert with no request pending grants nothing.
    m->monetization->ShowInterstitialAd();
    WatchAdvert();
    EXPECT_EQ(m->kmover, 1);
    m->ClickMover();
    EXPECT_TRUE(m->moverArmed());
    EXPECT_EQ(m->kmover, 0);
}

TEST_F(ToolsTest, AnAdvertNotWatchedToItsEndAddsNothing) {
    struct Case {
        const char* name;
        AdResult result;
        const char* log;
    };
    const std::vector<Case> cases{
        {"skipped", AdResult::Skipped, "Do not reward the user for skipping the ad."},
        {"failed", AdResult::Failed, "The ad did not finish due to an error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build({});
        AdService::Get().nextResult = c.result;
        m->ClickDelite();
        WatchAdvert();
        EXPECT_EQ(m->kdelite, 0);
        EXPECT_FALSE(engine::Settings().HasKey("delite"));
        EXPECT_EQ(m->monetization->nres, -1);
        EXPECT_TRUE(engine::LogContains(c.log));
    }
}

TEST_F(ToolsTest, StoredCountsOutOfRangeAreClampedAndAnAdvertNeverWrapsThem) {
    SetCounts(2147483647, -5, 2147483646, 0);
    EXPECT_GE(m->kbomb, 1000);
    EXPECT_EQ(m->krandom, 0);
    for (int n : {0, 2}) {
        SCOPED_TRACE(n);
        m->monetization->nres = n;
        m->monetization->ShowInterstitialAd();  // any finished advert grants the pending charge
        WatchAdvert();
    }
    for (const char* key : {"bomb", "mover"}) {
        SCOPED_TRACE(key);
        EXPECT_GT(engine::Settings().GetInt(key), 0);
    }
    EXPECT_EQ(m->kbomb, engine::Settings().GetInt("bomb"));
    EXPECT_EQ(m->bombTxt->text, std::to_string(m->kbomb));
}

TEST_F(ToolsTest, NoAdvertReadyLeavesTheRequestPending) {
    AdService::Get().ready = false;
    m->ClickDelite();
    EXPECT_TRUE(engine::LogContains("Rewarded video is not ready at the moment! Please try again later!"));
    EXPECT_EQ(m->monetization->nres, 3);
    AdService::Get().ready = true;
    m->monetization->ShowInterstitialAd();
    WatchAdvert();
    EXPECT_EQ(m->kdelite, 1);  // the pending request is granted by the next finished advert
}

TEST_F(ToolsTest, ToolButtonsOnTheGameScreenReachTheTools) {
    SetCounts(0, 0, 0, 1);
    Rows({"4040", "0123"});
    ASSERT_TRUE(Settle());
    engine::Object* canvas = engine::FindObjectByName("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Object* button = canvas->Find("Bottom/Delete");
    ASSERT_NE(button, nullptr);
    engine::Rect r = button->GetComponent<engine::UIRect>()->screenRect();
    harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_TRUE(m->deliteArmed());
    EXPECT_EQ(m->deliteTxt->text, "0");
    EXPECT_EQ(m->selectFigura, nullptr);  // the tap did not reach the board
    harness::Step();
    EXPECT_TRUE(canvas->Find("Bottom/Delete/Armed")->activeSelf());
    EXPECT_EQ(canvas->Find("ResourceWindow/Delete/Count")->GetComponent<engine::TextLabel>()->text, "0");

    // With no charge left the button plays an advert behind a curtain.
    r = canvas->Find("Bottom/Bomb")->GetComponent<engine::UIRect>()->screenRect();
    harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_TRUE(canvas->Find("AdvertCurtain")->activeSelf());
    WatchAdvert();
    EXPECT_FALSE(canvas->Find("AdvertCurtain")->activeSelf());
    EXPECT_EQ(m->bombTxt->text, "1");
    EXPECT_EQ(canvas->Find("ResourceWindow/Bomb/Count")->GetComponent<engine::TextLabel>()->text, "1");
}

// On the real scene, with spawn points, boxes and chains: after each bomb and
// shuffle the board comes to rest with every figure alone in a cell.
TEST(ToolsOnTheGameScene, BoardSettlesOnTheGridAfterBombsAndShuffles) {
    for (int level : {1, 9, 46}) {  // catalogue levels: plain, boxes, boxes and chains
        SCOPED_TRACE(level);
        harness::Reset(static_cast<uint64_t>(20 + level));
        RegisterScenes();
        engine::Settings().SetInt("bomb", 3);
        engine::Settings().SetInt("random", 3);
        ApplyCommandLineLevel(level);
        harness::Load("puzzle/Game");
        MatchGM* m = harness::Find<MatchGM>();
        auto idle = [&] { return m->control && MatchGM::figuresMove.empty() && MatchGM::act == 0; };
        auto settle = [&] {
            harness::Step(2);
            for (int i = 0; i < 1500 && !idle(); ++i) harness::Step();
            return idle();
        };
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(settle());
            if (round % 2 == 0) m->ClickCreateBoomb();
            else m->ClickRandomaze();
            ASSERT_TRUE(settle());
            harness::Step(30);
            ASSERT_TRUE(settle());
            std::set<std::pair<long, long>> cells;
            for (FigureM* f : engine::FindObjectsOfType<FigureM>()) {
                engine::Vec3 p = f->gameObject()->position();
                float fx = p.x - kBoardLeft, fy = p.y - kFloorY;
                EXPECT_NEAR(fx, std::round(fx), 0.02f);
                EXPECT_NEAR(fy, std::round(fy), 0.02f);
                EXPECT_TRUE(cells.insert({std::lround(fx), std::lround(fy)}).second) << "two figures in one cell";
            }
        }
        EXPECT_EQ(m->kbomb, 1);
        EXPECT_EQ(m->krandom, 2);
    }
}

// Level 1 on the real "Game" scene with `count` charges of the tool whose
// settings key is `key`: waits for a board at rest and knows the spawn slots' height.
struct RealBoard {
    MatchGM* m = nullptr;
    GlobalM* g = nullptr;
    float top = -1e9f;  // the spawn slots' height

    explicit RealBoard(const char* key, int count = 8) {
        harness::Reset(5);
        RegisterScenes();
        engine::Settings().SetInt(key, count);
        ApplyCommandLineLevel(1);
        harness::Load("puzzle/Game");
        m = harness::Find<MatchGM>();
        g = harness::Find<GlobalM>();
        for (auto& s : g->creUps) top = std::max(top, s->position().y);
    }
    bool Idle() const { return m->control && MatchGM::figuresMove.empty() && MatchGM::act == 0; }
    bool Settle() const {
        harness::Step(2);
        for (int i = 0; i < 1500 && !Idle(); ++i) harness::Step();
        return Idle();
    }
};

// The bomb and the shuffle work on the figures on the board, never on those
// still waiting in the spawn slots: a slot left by its figure is filled again
// at once, and a figure put or arriving there would then rest above the
// board for ever.
TEST(ToolsOnTheGameScene, BombsAndShufflesNeverLeaveFiguresAboveTheBoard) {
    struct Case {
        const char* name;
        void (MatchGM::*tool)();
        const char* key;
    };
    const Case cases[] = {{"bomb", &MatchGM::ClickCreateBoomb, "bomb"},
                          {"shuffle", &MatchGM::ClickRandomaze, "random"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealBoard b(c.key);
        MatchGM* m = b.m;
        GlobalM* g = b.g;
        auto settle = [&] { return b.Settle(); };
        const float top = b.top;
        for (int use = 0; use < 8; ++use) {
            SCOPED_TRACE(use);
            ASSERT_TRUE(settle());
            std::vector<engine::Object*> waiting;
            std::vector<engine::Vec3> at;
            for (auto& s : g->creUps) {
                waiting.push_back(s->GetComponent<FigGen>()->Held());
                at.push_back(waiting.back()->position());
            }
            (m->*c.tool)();
            for (size_t i = 0; i < waiting.size(); ++i) {
                FigureM* f = waiting[i]->GetComponent<FigureM>();
                EXPECT_FALSE(f->see) << "a waiting figure was chosen";
                EXPECT_FALSE(f->moveRight) << "a waiting figure was sent away";
            }
            ASSERT_TRUE(settle());
            harness::Step(30);
            for (FigureM* f : engine::FindObjectsOfType<FigureM>())
                ASSERT_LE(f->gameObject()->position().y, top + 0.02f)
                    << f->gameObject()->name << " above the spawn slots";
        }
        EXPECT_EQ(engine::Settings().GetInt(c.key), 0);
    }
}

// A shuffle tapped while figures fall waits for the board to rest, and the
// space key's match test by hand waits too: run mid-travel, either one left
// figures between the cells and stacked above the board for good.
TEST(ToolsOnTheGameScene, AShuffleOrTheSpaceKeyMidTravelLeavesEveryFigureOnACell) {
    RealBoard b("random");
    MatchGM* m = b.m;
    auto settle = [&] { return b.Settle(); };
    const float top = b.top;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(settle());
        m->ClickRandomaze();  // travels
        harness::Step(2);
        engine::Input::KeyDown("space");
        harness::Step();
        engine::Input::KeyUp("space");
        harness::Step();
        m->ClickRandomaze();  // while still travelling
        ASSERT_TRUE(settle());
        harness::Step(30);
        for (FigureM* f : engine::FindObjectsOfType<FigureM>()) {
            engine::Vec3 p = f->gameObject()->position();
            ASSERT_LE(p.y, top + 0.02f) << f->gameObject()->name << " above the spawn slots";
            float cell = p.x - 0.5f;
            EXPECT_NEAR(cell, std::round(cell), 0.02f) << f->gameObject()->name << " between two columns";
        }
    }
}

}  // namespace
}  // namespace puzzle::testing
