// The asteroid scene played by taps and mouse clicks, as a player would.
#include <gtest/gtest.h>
#include <algorithm>
#include "arcade/asteroids/asteroid_as.h"
#include "arcade/asteroids/fall_end.h"
#include "arcade/asteroids/generator_as.h"
#include "arcade/asteroids/player_as.h"
#include "arcade/asteroids/register.h"
#include "engine/core/camera.h"
#include "support/harness.h"

namespace asteroids::testing {
namespace {

using engine::Object;
using engine::Vec3;

// Plays the loaded scene through simulated presses and frame steps, then checks the figure, the
// camera, the supply of asteroids and the end card. SetUp loads a fresh scene for each test and
// keeps the figure, whose eye gives the camera height through CamY. A test picks a target with
// AsteroidAbove, sends a tap or click with Press or the harness, and steps frames until the flight
// or the fall has played out.
class AsteroidsScene : public ::testing::Test {
 protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use player and its
    // eye without checking them again.
    void SetUp() override {
        harness::Reset(5);
        RegisterScenes();
        ASSERT_NE(harness::Load("asteroids/Asteroids"), nullptr);
        player = harness::Find<PlayerAS>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->eye.get(), nullptr);
    }
    // The nearest asteroid at least `above` units higher than the figure.
    Object* AsteroidAbove(float above) const {
        // Nearest means lowest here: sideways distance plays no part. With the figure at y 2 and
        // `above` 1, asteroids at 2.5, 3.4 and 5 give the one at 3.4. The result is null when none
        // is high enough.
        Object* best = nullptr;
        Vec3 me = player->gameObject()->position();
        for (AsteroidAS* a : engine::FindObjectsOfType<AsteroidAS>()) {
            Vec3 p = a->gameObject()->position();
            if (p.y < me.y + above) continue;
            if (!best || p.y < best->position().y) best = a->gameObject();
        }
        return best;
    }
    // A tap of the finger, or a click of the mouse.
    void Press(Vec3 world, bool mouse) {
        if (mouse) harness::Click(harness::ScreenOf(world));
        else harness::TapWorld(world);
    }
    float CamY() const { return player->eye->gameObject()->position().y; }

    PlayerAS* player = nullptr;
};

TEST_F(AsteroidsScene, OpensWithAsteroidsInViewAndTheFigureOnOne) {
    EXPECT_GE(engine::FindObjectsOfType<AsteroidAS>().size(), 5u);
    EXPECT_NE(harness::Find<GeneratorAS>()->lastTr.get(), nullptr);
    EXPECT_FALSE(player->fly);
    // Viewport y runs from 0 at the bottom edge to 1 at the top, so the figure has to start in the
    // lower half but clear of the edge.
    Vec3 v = player->eye->WorldToViewportPoint(player->gameObject()->position());
    EXPECT_GT(v.y, 0.1f);
    EXPECT_LT(v.y, 0.5f);
}

TEST_F(AsteroidsScene, HoppingUpByTapsAndClicksClimbsAndTheCameraFollows) {
    float cam0 = CamY();
    for (int hop = 0; hop < 8; ++hop) {
        SCOPED_TRACE(hop);
        // The one unit of clearance skips the asteroid the figure has just reached, which lies
        // within 0.2 of it.
        Object* next = AsteroidAbove(1.0f);
        ASSERT_NE(next, nullptr);
        // Even hops tap and odd hops click, so both kinds of input get four hops each.
        Press(next->position(), hop % 2 == 1);
        ASSERT_TRUE(player->fly);
        ASSERT_EQ(player->goalTr.get(), next);
        float lastCam = CamY();
        // The cap of 300 frames keeps a flight that never lands from hanging the test; the
        // assertion after the loop then reports it.
        for (int i = 0; i < 300 && player->fly; ++i) {
            harness::Step();
            ASSERT_GE(CamY(), lastCam);
            lastCam = CamY();
        }
        ASSERT_FALSE(player->fly);
        EXPECT_LT(Vec3::Distance(player->gameObject()->position(), next->position()), 0.2f);
    }
    EXPECT_GT(CamY(), cam0 + 8) << "eight hops climb well above the start";
    // New asteroids keep arriving above the climbing camera, old ones are gone.
    EXPECT_NE(AsteroidAbove(3.0f), nullptr);
    // World height of the bottom edge of the view. An asteroid may trail up to 1.6 units below it
    // before it counts as one that should be gone.
    float bottom = player->eye->ViewportToWorldPoint({0.5f, 0, 0}).y;
    for (AsteroidAS* a : engine::FindObjectsOfType<AsteroidAS>())
        EXPECT_GT(a->gameObject()->position().y, bottom - 1.6f);
}

TEST_F(AsteroidsScene, AFigureJustBelowTheEdgeCanStillHopBack) {
    float cam0 = CamY();
    auto* end = harness::Find<FallEnd>();
    ASSERT_NE(end, nullptr);
    int frames = 0;
    // Waits for the figure to sink past the bottom edge, for 720 frames at most. The ASSERT_LT
    // below tells a real exit from a run into the cap.
    while (player->eye->WorldToViewportPoint(player->gameObject()->position()).y >= 0 && frames < 60 * 12) {
        harness::Step();
        ++frames;
    }
    EXPECT_EQ(CamY(), cam0);
    ASSERT_LT(player->eye->WorldToViewportPoint(player->gameObject()->position()).y, 0);
    EXPECT_FALSE(end->over) << "out of view, but not yet fallen away";
    Object* next = AsteroidAbove(0);
    ASSERT_NE(next, nullptr);
    harness::TapWorld(next->position());
    EXPECT_TRUE(player->fly);
}

TEST_F(AsteroidsScene, WithoutTapsTheFigureFallsAwayAndTheEndCardShows) {
    float cam0 = CamY();
    harness::Step(60 * 12);
    EXPECT_EQ(CamY(), cam0);
    auto* end = harness::Find<FallEnd>();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->over);
    ASSERT_NE(end->endCard.get(), nullptr);
    EXPECT_TRUE(end->endCard->shown);
    EXPECT_EQ(end->endCard->titleTxt->text, "LOST IN SPACE");
    EXPECT_EQ(end->endCard->scoreTxt->text, "0 m");
    // The figure is out of play: a tap on an asteroid no longer flies it.
    Vec3 at = player->gameObject()->position();
    // With no asteroid at or above the figure there is nothing to tap, and the checks below must
    // hold all the same.
    if (Object* next = AsteroidAbove(0)) harness::TapWorld(next->position());
    harness::Step(10);
    EXPECT_FALSE(player->fly);
    EXPECT_EQ(player->gameObject()->position(), at);
}

}  // namespace
}  // namespace asteroids::testing
