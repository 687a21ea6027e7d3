// The presets of the setup screen and the end of a duel.
#include <gtest/gtest.h>
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/duel_end.h"
#include "arcade/ships/game_start.h"
#include "arcade/ships/presets.h"
#include "arcade/ships/register.h"
#include "arcade/ships/setup_mode.h"
#include "engine/core/settings.h"
#include "setup_fixture.h"
#include "support/harness.h"

namespace ships::testing {
namespace {

using engine::Object;

// Drives a whole duel from the setup screen. Start works on the gs and canvas that Open stored, so
// a test that loads the scene by itself has to look both up again first.
class DuelRound : public SetupFixture {
 protected:
    void SetUp() override { Open(4); }
    SetupMode* Mode(int player) const {
        return canvas->Find("Setup" + std::to_string(player))->GetComponent<SetupMode>();
    }
    // Both ships programmed with presets and the duel under way.
    DuelEnd* Start(int preset1 = 0, int preset2 = 1) {
        // Player 1 is picked and accepted before player 2, because the first Accept moves the
        // setup on to player 2 and the second one starts the duel.
        Mode(1)->Pick(preset1);
        gs->Accept();
        Mode(2)->Pick(preset2);
        gs->Accept();
        harness::Step();
        return harness::Find<DuelEnd>();
    }
};

TEST_F(DuelRound, APresetCardProgramsTheShipThroughItsSliders) {
    for (int i = 0; i < static_cast<int>(Presets().size()); ++i) {
        // A fresh scene for each preset, since the Accept below leaves player 1's step and the
        // next card could no longer be tapped there.
        SetUp();
        TapButton(1, "Presets/Preset" + std::to_string(i));
        EXPECT_EQ(Mode(1)->chosen, i);
        EXPECT_TRUE(Mode(1)->presetCards[i]->Find("Chosen")->activeSelf());
        gs->Accept();
        const auto& b = Presets()[i].bands;
        // Bands run close, middle, far. The constructor takes shot, speed, forward, sideways, so
        // circle ends up in napMove.x, and a shot value of -1 also clears the shooting flag that
        // the comparison includes.
        const ShipBeh want[] = {ShipBeh(b[0].shoot, b[0].speed, b[0].forward, b[0].circle),
                                ShipBeh(b[1].shoot, b[1].speed, b[1].forward, b[1].circle),
                                ShipBeh(b[2].shoot, b[2].speed, b[2].forward, b[2].circle)};
        const ShipsAI* ai = gs->playerAI1.get();
        EXPECT_EQ(ai->behClose, want[0]) << Presets()[i].name;
        EXPECT_EQ(ai->behMid, want[1]) << Presets()[i].name;
        EXPECT_EQ(ai->behFar, want[2]) << Presets()[i].name;
    }
}

TEST_F(DuelRound, CustomShowsTheSlidersAndPresetsGoesBack) {
    Object* band = canvas->Find("Setup1/Band0");
    // The band is checked through the hierarchy because a hidden parent hides it too, whatever its
    // own switch says.
    EXPECT_FALSE(band->activeInHierarchy());
    TapButton(1, "Presets/Custom");
    EXPECT_TRUE(band->activeInHierarchy());
    EXPECT_FALSE(canvas->Find("Setup1/Presets")->activeSelf());
    TapButton(1, "ShowPresets");
    EXPECT_FALSE(band->activeInHierarchy());
    EXPECT_TRUE(canvas->Find("Setup1/Presets")->activeSelf());
}

TEST_F(DuelRound, TheDuelEndsOnFiveHitsOrTheClockAndNamesTheWinner) {
    struct Case {
        const char* what;
        int hits1, hits2;
        float at;  // seconds into the duel
        int winner;
        const char* title;
    };
    const Case cases[] = {
        {"ship 2 out of hits", 2, 5, 10, 1, "SHIP 1 WINS"},
        {"ship 1 out of hits", 5, 3, 10, 2, "SHIP 2 WINS"},
        {"time's up, ship 1 took fewer", 1, 3, 90, 1, "SHIP 1 WINS"},
        {"time's up, level", 2, 2, 90, 0, "A DRAW"},
    };
    for (const Case& c : cases) {
        SetUp();
        DuelEnd* end = Start(0, 0);
        ASSERT_NE(end, nullptr);
        // First just short of the end: hits are held to 4, one below the limit, and the clock
        // stands half a second early. The 90 s cases thus start at 89.5 and must survive one
        // frame.
        end->ship1->hits = std::min(c.hits1, 4);
        end->ship2->hits = std::min(c.hits2, 4);
        end->elapsed = c.at - 0.5f;
        harness::Step();
        EXPECT_FALSE(end->over) << c.what << ": not yet";
        end->ship1->hits = c.hits1;
        end->ship2->hits = c.hits2;
        // At 60 frames a second, 40 frames are about 0.67 s, enough to carry the clock over the
        // half second left.
        harness::Step(40);
        ASSERT_TRUE(end->over) << c.what;
        EXPECT_EQ(end->winner, c.winner) << c.what;
        EXPECT_EQ(end->endCard->titleTxt->text, c.title) << c.what;
        EXPECT_FALSE(end->ship1->enabled()) << "the ships stop";
        EXPECT_TRUE(engine::FindObjectsOfType<BulletShip>().empty()) << "no shots left";
        // A draw must store no time. This also needs SetUp to drop the key that the winning cases
        // before it stored.
        EXPECT_EQ(engine::Settings().HasKey(kQuickestWinKey), c.winner != 0) << c.what;
    }
}

TEST_F(DuelRound, TheQuickestWinIsKeptAndOnlyBeaten) {
    engine::Settings().SetInt(kQuickestWinKey, 30);
    // Loaded directly instead of through Open, whose harness reset would come between the stored
    // 30 and the duel.
    ASSERT_NE(harness::Load("ships/Duel"), nullptr);
    gs = harness::Find<GameStart>();
    canvas = engine::FindObjectByName("SetupCanvas");
    DuelEnd* end = Start();
    // Ship 1 wins at about 40 s, slower than the stored 30, so the record stays.
    end->elapsed = 40;
    end->ship2->hits = 5;
    harness::Step();
    EXPECT_EQ(engine::Settings().GetInt(kQuickestWinKey), 30);
    EXPECT_FALSE(end->endCard->newBestMark->activeSelf());

    harness::Load("ships/Duel");
    gs = harness::Find<GameStart>();
    canvas = engine::FindObjectByName("SetupCanvas");
    end = Start();
    // One frame later the clock reads about 12.22 s, which is stored as 13: the time is rounded up
    // to whole seconds. Ship 2 wins here, so a win by either ship counts.
    end->elapsed = 12.2f;
    end->ship1->hits = 5;
    harness::Step();
    EXPECT_EQ(engine::Settings().GetInt(kQuickestWinKey), 13);
    EXPECT_TRUE(end->endCard->newBestMark->activeSelf());
    EXPECT_EQ(end->endCard->bestTxt->text, "13 s");
}

}  // namespace
}  // namespace ships::testing
