// The duel's invariants (what random play checks after every frame): they
// hold through a setup by taps and a long duel, and each catches the fault it
// is written for.
#include <gtest/gtest.h>
#include <functional>
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/game_start.h"
#include "arcade/ships/register.h"
#include "arcade/ships/ships_ai.h"
#include "arcade/ships/ships_body.h"
#include "engine/core/invariants.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace ships::testing {
namespace {

using engine::Object;

// Runs the real duel scene together with a set of invariants. The set remembers earlier checks,
// for instance the last setup step, so it is made anew with each scene and must not be carried
// over to another.
class DuelInvariants : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset(13);
        RegisterScenes();
        ASSERT_NE(harness::Load("ships/Duel"), nullptr);
        gs = harness::Find<GameStart>();
        ASSERT_NE(gs, nullptr);
        checks = engine::MakeInvariants();
    }
    // An empty result means that no check complained in any of the frames.
    std::string Play(int frames) { return harness::StepChecked(checks, frames); }
    // Taps a control of player `player`'s panel.
    void TapControl(int player, const std::string& path) {
        Object* o = engine::FindObjectByName("SetupCanvas")->Find("Setup" + std::to_string(player) + "/" + path);
        ASSERT_NE(o, nullptr) << path;
        engine::Rect r = o->GetComponent<engine::UIRect>()->screenRect();
        harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    // Both players take a random program; the duel starts.
    void Program() {
        // The order matters: player 2's panel is shown only after player 1 has accepted. The
        // checks run after each tap, so the steps in between must satisfy them too.
        for (int player : {1, 2}) {
            TapControl(player, "Random");
            ASSERT_EQ(checks.CheckAll(), "");
            TapControl(player, "Accept");
            ASSERT_EQ(checks.CheckAll(), "");
        }
        ASSERT_GE(gs->act, 2);
    }
    // Gives nullptr if no body has the number. The callers use the result unchecked, so they may
    // ask only for 1 and 2, and only once the scene is loaded.
    static ShipsBody* Ship(int number) {
        for (ShipsBody* b : engine::FindObjectsOfType<ShipsBody>(true))
            if (b->number == number) return b;
        return nullptr;
    }

    GameStart* gs = nullptr;
    engine::InvariantSet checks;
};

TEST_F(DuelInvariants, HoldThroughTheSetupAndALongDuel) {
    Program();
    // Both ships charge and fire at will: the duel sees shots, hits and back-offs.
    for (ShipsAI* ai : engine::FindObjectsOfType<ShipsAI>())
        ai->behClose = ai->behMid = ai->behFar = ShipBeh(3, 2, 1, 1);
    EXPECT_EQ(Play(60 * 60), "");
    // Without a hit the long run would say little about the rules for hits and bullets.
    EXPECT_GT(Ship(1)->hits + Ship(2)->hits, 0);
}

// Each case breaks one thing in a running duel and names the start or a part of the message that
// the matching check must give.
TEST_F(DuelInvariants, CatchABrokenState) {
    struct Case {
        const char* fault;
        std::function<void(GameStart&)> breakIt;
        std::string expect;
        // The default of 1 expects the complaint at the first check. The cross case uses 2, since
        // that check must let one pass go by before it reports.
        int looks = 1;  // checks after the fault until it shows
    };
    const Case cases[] = {
        {"setup step back", [](GameStart& g) { g.act = 1; },
         "ships: setup steps: the setup step went back from 2 to 1"},
        {"panel left over the duel", [](GameStart& g) { g.plUI2->SetActive(true); },
         "ships: setup steps: at setup step 2 panel 2 is shown"},
        {"a value no slider offers", [](GameStart& g) { g.fwdMiddle = 4; },
         "ships: setup steps: middle band forward 4, outside -1..1"},
        {"record that shoots without a shoot value",
         [](GameStart& g) { g.playerAI1->behFar.shooting = !g.playerAI1->behFar.shooting; },
         "ships: ships follow their records: Ship1 far record shoots"},
        {"body off its record",
         [](GameStart&) {
             Ship(2)->napMove = {7, 7};
         },
         "ships: ships follow their records: Ship2 does not carry the record"},
        {"speed past the fastest step", [](GameStart&) { Ship(1)->realSpeed = 40; },
         "ships: ships follow their records: Ship1 moves at 40"},
        {"ship through the wall",
         [](GameStart&) {
             Ship(1)->gameObject()->Translate({0, -30, 0});
         },
         "ships: ships in the arena: Ship1 at"},
        {"hits taken back", [](GameStart&) { Ship(2)->hits = -1; }, "ships: hits never fall: Ship2 has taken -1 hits"},
        {"bullet of nobody",
         [](GameStart&) {
             // Firing first makes sure that there is a bullet to find. Whichever one is found, no
             // ship has the number 9.
             Ship(1)->Shoot({0, 0, 0});
             engine::FindObjectOfType<BulletShip>()->playerNumber = 9;
         },
         "ships: bullets from the ships: a bullet of player 9, who has no ship"},
        {"a burst of shots",
         [](GameStart&) {
             // Calling Shoot directly does not wait for the interval between shots, so all 20
             // bullets appear within one frame.
             for (int i = 0; i < 20; ++i) Ship(1)->Shoot({0, 0, 0});
         },
         "bullets of player 1 in the air, at most 5 fit"},
        {"cross left up",
         [](GameStart&) {
             ShipsAI* ai = Ship(1)->ai.get();
             // The ship must first hold fire, and two frames let the record reach the body.
             // Otherwise the cross raised below could be a rightful one.
             ai->behClose = ai->behMid = ai->behFar = ShipBeh(-1, 0, 0, 0);
             harness::Step(2);
             Ship(1)->crossVis->SetActive(true);
         },
         "ships: cross only while shooting: Ship1 shows its aiming cross while it holds fire", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Called by hand on top of the call made before the test, so that each case starts from a
        // new scene and a new set of checks and no earlier fault leaks in.
        SetUp();
        Program();
        // Two seconds without a complaint show that what follows comes from the fault alone.
        ASSERT_EQ(Play(120), "");
        c.breakIt(*gs);
        // Runs one time fewer than looks: not at all for 1, once for 2. The last check comes after
        // the loop.
        for (int i = 1; i < c.looks; ++i) EXPECT_EQ(checks.CheckAll(), "") << "a frame's grace";
        std::string why = checks.CheckAll();
        // The expected text may stand anywhere in the message, so that positions and counts around
        // it need not be spelled out.
        EXPECT_NE(why.find(c.expect), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace ships::testing
