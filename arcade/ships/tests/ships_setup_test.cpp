// The setup screen and the duel scene, driven by taps on the real controls.
#include <gtest/gtest.h>
#include <cmath>
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/game_start.h"
#include "arcade/ships/register.h"
#include "arcade/ships/ships_body.h"
#include "engine/core/camera.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "setup_fixture.h"
#include "support/harness.h"

namespace ships::testing {
namespace {

using engine::Object;
using engine::Slider;

// Adds slider taps and readouts to the shared fixture, so that tests program a ship through the
// real controls instead of writing its records. Bands are numbered 0 close, 1 middle, 2 far, and
// players 1 and 2.
class SetupScreen : public SetupFixture {
 protected:
    // Taps the slider `row` ("Speed", "Shoot", "Forward", "Circle") of `band` at the step `value`,
    // opening the sliders behind the panel's Custom choice first.
    void TapSlider(int player, int band, const std::string& row, int value) {
        Object* card = Control(player, "Band" + std::to_string(band));
        // The band cards are hidden while the presets show, so only the first tap for a player has
        // to go through Custom.
        if (card && !card->activeInHierarchy()) TapButton(player, "Presets/Custom");
        Object* o = Control(player, "Band" + std::to_string(band) + "/" + row + "Slider");
        ASSERT_NE(o, nullptr);
        auto* s = o->GetComponent<Slider>();
        engine::Rect r = o->GetComponent<engine::UIRect>()->screenRect();
        // The step as a share of the slider's width: on a slider from -1 to 3, the value 1 gives 2
        // / 4 = 0.5, the middle of the control.
        float t = (value - s->minValue) / (s->maxValue - s->minValue);
        harness::Tap({r.x + r.w * t, r.y + r.h / 2});
        // Catches a tap that landed on another step here, before it shows up as a wrong record
        // later.
        EXPECT_EQ(s->value(), value) << row;
    }
    std::string Readout(int player, int band, const std::string& row) const {
        Object* o = Control(player, "Band" + std::to_string(band) + "/" + row + "Value");
        return o ? o->GetComponent<engine::TextLabel>()->text : "";
    }
};

// Compares whole records, shooting flag included. The checks don't stop at the first mismatch, so
// one run reports every wrong band.
void ExpectBands(const ShipsAI* ai, const ShipBeh& close, const ShipBeh& mid, const ShipBeh& far) {
    EXPECT_EQ(ai->behClose, close);
    EXPECT_EQ(ai->behMid, mid);
    EXPECT_EQ(ai->behFar, far);
}

TEST_F(SetupScreen, OpensOnPlayerOneWithResetRecords) {
    EXPECT_EQ(gs->act, 0);
    EXPECT_EQ(gs->playerNow, 1);
    EXPECT_TRUE(gs->plUI1->activeSelf());
    EXPECT_FALSE(gs->plUI2->activeSelf());
    EXPECT_FALSE(gs->field->activeSelf());
    // Not the same as a default record: this one has shootDist -1, a default one has 0. That
    // difference shows below that player 2's records are still unwritten.
    const ShipBeh reset(-1, 0, 0, 0);
    ExpectBands(gs->playerAI1.get(), reset, reset, reset);
    EXPECT_EQ(gs->playerAI2->behFar, ShipBeh()) << "player 2 is confirmed on its own step";
    EXPECT_EQ(gs->shootMiddle, -1);
}

TEST_F(SetupScreen, SliderValuesAreCutTowardZeroIntoTheEditedBand) {
    Slider s;
    s.minValue = -5;
    s.maxValue = 5;
    struct Case {
        int band;
        float value;
        int* slot;
        int want;
    };
    // The values tell cutting from other conversions: -0.7 becomes 0 where rounding or flooring
    // gives -1, and -1.9 becomes -1 where they give -2. Band 7 shows that an index past the last
    // band edits the far one.
    const Case cases[] = {{0, 1.7f, &gs->speedLow, 1}, {1, -0.7f, &gs->speedMiddle, 0}, {7, -1.9f, &gs->speedHigh, -1}};
    for (const Case& c : cases) {
        gs->SetDist(c.band);
        s.SetValueWithoutNotify(c.value);
        gs->SetSpeed(&s);
        EXPECT_EQ(*c.slot, c.want) << c.value;
    }
    gs->SetDist(2);
    s.SetValueWithoutNotify(3);
    gs->SetShoot(&s);
    gs->SetFwd(&s);
    gs->SetRight(&s);
    EXPECT_EQ(gs->shootHigh, 3);
    EXPECT_EQ(gs->fwdHigh, 3);
    EXPECT_EQ(gs->rightHigh, 3);
    gs->SetSpeed(nullptr);  // no slider: nothing happens
    // Still the -1 written through band 7, as band 2 edits the same far values and its speed was
    // not set above.
    EXPECT_EQ(gs->speedHigh, -1);
}

TEST_F(SetupScreen, TapsProgramBothShipsAndStartTheDuel) {
    TapSlider(1, 0, "Speed", 2);
    TapSlider(1, 0, "Shoot", 1);
    TapSlider(1, 1, "Forward", 1);
    TapSlider(1, 1, "Circle", -1);
    TapSlider(1, 2, "Speed", 1);
    TapSlider(1, 2, "Forward", 1);
    TapSlider(1, 2, "Shoot", 3);
    EXPECT_EQ(Readout(1, 0, "Speed"), "High");
    EXPECT_EQ(Readout(1, 2, "Shoot"), "Lead now");
    EXPECT_EQ(gs->distNow, 2) << "the last slider touched selects its band";
    TapButton(1, "Accept");

    EXPECT_EQ(gs->act, 1);
    // Arguments are shot, speed, forward, sideways, not the order of the taps. Rows left alone
    // keep their reset values, so the middle band has shot -1 and does not fire.
    ExpectBands(gs->playerAI1.get(), ShipBeh(1, 2, 0, 0), ShipBeh(-1, 0, 1, -1), ShipBeh(3, 1, 1, 0));
    EXPECT_FALSE(gs->plUI1->activeSelf());
    EXPECT_TRUE(gs->plUI2->activeSelf());
    EXPECT_FALSE(gs->field->activeSelf());
    EXPECT_EQ(gs->playerNow, 2);
    EXPECT_EQ(gs->speedLow, 0) << "values reset for player 2";
    // Moving on to player 2 has already written reset records to its ship, which held default ones
    // when the screen opened.
    ExpectBands(gs->playerAI2.get(), ShipBeh(-1, 0, 0, 0), ShipBeh(-1, 0, 0, 0), ShipBeh(-1, 0, 0, 0));

    TapSlider(2, 1, "Speed", 1);
    TapSlider(2, 1, "Shoot", 0);
    TapSlider(2, 1, "Forward", -1);
    TapButton(2, "Accept");
    EXPECT_EQ(gs->act, 2);
    ExpectBands(gs->playerAI2.get(), ShipBeh(-1, 0, 0, 0), ShipBeh(0, 1, -1, 0), ShipBeh(-1, 0, 0, 0));
    // Player 1's records are checked again, because both players are edited through the same set
    // of values in gs.
    ExpectBands(gs->playerAI1.get(), ShipBeh(1, 2, 0, 0), ShipBeh(-1, 0, 1, -1), ShipBeh(3, 1, 1, 0));
    EXPECT_FALSE(gs->plUI2->activeSelf());
    EXPECT_TRUE(gs->field->activeSelf());

    // The duel runs: ship 1 (far, advancing) moves and shoots.
    ShipsBody* s1 = gs->playerAI1->ships.get();
    engine::Vec3 start = s1->gameObject()->position();
    // Three seconds. With the defaults in ShipsBody the speed climbs by 0.2 per second, which
    // covers about 0.5 * 0.2 * 9 = 0.9 units, above the 0.5 asked for. The first shot is fired
    // before any waiting.
    harness::Step(60 * 3);
    EXPECT_GT(engine::Vec3::Distance(s1->gameObject()->position(), start), 0.5f);
    EXPECT_FALSE(engine::FindObjectsOfType<BulletShip>().empty());
}

TEST_F(SetupScreen, RandomProgramGoesThroughTheSliders) {
    TapButton(1, "Random");
    TapButton(1, "Accept");
    const ShipsAI* ai = gs->playerAI1.get();
    // Counts the bands that differ from a reset record. The fixture's fixed seed keeps the random
    // program the same from run to run.
    int changed = (ai->behClose != ShipBeh(-1, 0, 0, 0)) + (ai->behMid != ShipBeh(-1, 0, 0, 0)) +
                  (ai->behFar != ShipBeh(-1, 0, 0, 0));
    EXPECT_GT(changed, 0);
    for (const ShipBeh* b : {&ai->behClose, &ai->behMid, &ai->behFar}) {
        // Outside 0 to 2, SetSpeedNow would leave the target speed as it was, so a stray step
        // would go unnoticed in the duel.
        EXPECT_GE(b->speedMove, 0);
        EXPECT_LE(b->speedMove, 2);
        EXPECT_GE(b->shootDist, -1);
        EXPECT_LE(b->shootDist, 3);
        EXPECT_LE(std::abs(b->napMove.x), 1);
        EXPECT_LE(std::abs(b->napMove.y), 1);
    }
}

TEST_F(SetupScreen, LongDuelKeepsShipsInTheArenaAndClearsStrayBullets) {
    TapButton(1, "Random");
    TapButton(1, "Accept");
    TapButton(2, "Random");
    TapButton(2, "Accept");
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    for (int second = 0; second < 90; ++second) {
        harness::Step(60);
        for (ShipsBody* b : engine::FindObjectsOfType<ShipsBody>()) {
            engine::Vec3 v = cam->WorldToViewportPoint(b->gameObject()->position());
            // The viewport runs from 0 to 1 across the screen. Ships must be strictly inside it,
            // while bullets below get a margin of 0.1 on each side, as they may leave the screen
            // before they are removed.
            ASSERT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "ship " << b->number << " at " << second << " s";
        }
        for (BulletShip* b : engine::FindObjectsOfType<BulletShip>()) {
            engine::Vec3 v = cam->WorldToViewportPoint(b->gameObject()->position());
            ASSERT_TRUE(v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f);
        }
    }
}

TEST_F(SetupScreen, ShipTurnedOutOfTheFieldStillShowsItsDrawingFlatOnIt) {
    TapButton(1, "Accept");
    TapButton(2, "Accept");
    auto* ship = engine::FindObjectByName("Ship1")->GetComponent<ShipsBody>();
    // Set by hand, so no BackOff sequence is waiting to clear it. While it is set the forward
    // probe is skipped too, and the ship keeps turning toward the unturned orientation.
    ship->revers = true;  // backing off with no sideways part (it stands still)
    harness::Step(120);
    // Makes sure the turn is finished, since the drawing checks below would prove nothing on a
    // ship still facing along the field.
    ASSERT_LT(engine::Quat::Angle(ship->gameObject()->rotation(), engine::Quat{}), 0.5f);
    EXPECT_GT(ship->facing().z, 0.99f) << "the unturned orientation faces into the screen";
    Object* hull = ship->gameObject()->Find("Look/Hull");
    ASSERT_NE(hull, nullptr);
    // On the way from (0, 1, 0) to (0, 0, 1) the part of the facing in the field shrinks but keeps
    // pointing up. Once it is too short to use, ShipLook keeps the last heading, so the drawing's
    // y axis must still be the field's y axis. The x axis is checked as well to rule out a drawing
    // that is rolled or seen edge-on.
    engine::Vec3 up = hull->rotation() * engine::Vec3{0, 1, 0};
    engine::Vec3 side = hull->rotation() * engine::Vec3{1, 0, 0};
    EXPECT_NEAR(up.y, 1, 1e-3f) << "nose still up the field, where it pointed";
    EXPECT_NEAR(side.x, 1, 1e-3f);
}

TEST_F(SetupScreen, NewDuelStartsOverOnPlayerOne) {
    TapButton(1, "Accept");
    TapButton(2, "Accept");
    Object* hud = engine::FindObjectByName("Hud");
    ASSERT_NE(hud, nullptr);
    engine::Rect r = hud->Find("NewDuel")->GetComponent<engine::UIRect>()->screenRect();
    harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
    harness::Step();
    // The button loads the duel anew, so the fixture's old pointer must be replaced before it is
    // used.
    gs = harness::Find<GameStart>();
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->act, 0);
    EXPECT_TRUE(gs->plUI1->activeSelf());
}

TEST(ShipsGame, IsListedInTheHub) {
    RegisterScenes();
    bool found = false;
    // Id and entry scene have to match on the same entry; one game with the id and another with
    // the scene would not pass.
    for (auto& g : engine::Scenes::Games()) found |= g.id == "ships" && g.entryScene == "ships/Duel";
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace ships::testing
