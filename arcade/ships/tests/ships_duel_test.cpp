// Controllers, ship bodies and bullets on a bare field.
#include <cmath>
#include "duel_fixture.h"
#include "engine/core/random.h"

namespace ships::testing {
namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;

// The three records differ only in their speed step, so lastBeh and speedAct both show which band
// was picked. The middle band includes both its ends: 1.0 and 5.0 belong to it, 0.999 is close and
// 5.001 is far.
TEST_F(Duel, BandBordersCountAsMiddle) {
    const ShipBeh close(-1, 0, 0, 0), mid(-1, 1, 0, 0), far(-1, 2, 0, 0);
    struct Case {
        float d;
        const ShipBeh* want;
    };
    const Case cases[] = {{0.5f, &close}, {0.999f, &close}, {1.0f, &mid}, {3, &mid}, {5.0f, &mid}, {5.001f, &far}};
    Make({0, 0}, {20, 0});
    ai1->behClose = close;
    ai1->behMid = mid;
    ai1->behFar = far;
    for (const Case& c : cases) {
        // With y at 0.5, a depth of 3 would give a distance of about 3.04 in space and pick the
        // middle band, so the first case fails if z is counted.
        s2->gameObject()->SetPosition({0, c.d, 3});  // depth is not part of the distance
        harness::Step();
        EXPECT_EQ(ai1->lastBeh, *c.want) << "distance " << c.d;
        EXPECT_EQ(s1->speedAct, c.want->speedMove) << "distance " << c.d;
    }
}

// The fields are overwritten by hand between two calls with an equal record, and the second call
// must leave them as they are. No frame runs in between, so the idle program cannot put its own
// record in the way.
TEST_F(Duel, SameRecordAgainChangesNothing) {
    Make({0, 0}, {0, 3});
    const ShipBeh rec(2, 1, 1, -1);
    ai1->ActiveBeh(rec);
    EXPECT_TRUE(s1->shooting);
    EXPECT_EQ(s1->shootDist, 2);
    EXPECT_EQ(s1->speedNow, s1->speedMiddle);
    EXPECT_EQ(s1->napMove, (Vec2Int{-1, 1}));
    s1->shooting = false;
    s1->speedAct = 0;
    s1->napMove = {};
    ai1->ActiveBeh(rec);
    EXPECT_FALSE(s1->shooting);
    EXPECT_EQ(s1->speedAct, 0);
    EXPECT_EQ(s1->napMove, Vec2Int{});
}

// The fixture sets the links on the controllers only. The bodies' own enemy and ai must have been
// filled in from there by the time Make returns.
TEST_F(Duel, ControllersWireTheirBodies) {
    Make({0, 0}, {0, 3});
    EXPECT_EQ(s1->enemy.get(), s2);
    EXPECT_EQ(s1->ai.get(), ai1);
    EXPECT_EQ(s2->enemy.get(), s1);
    EXPECT_EQ(s1->speedNow, s1->speedLow) << "speed step 0 from the start";
}

TEST_F(Duel, ShootValueMinusOneNeverFiresAndHidesTheCross) {
    Make({0, 0}, {0, 8});
    // Shoot value 1 aims as if the enemy flew at its middle speed. In the 8 s of bullet flight it
    // would cover 16 units downward, so the cross lands at y = -8, on the far side of the shooter.
    Program(ai1, ShipBeh(1, 0, 0, 0));
    harness::Step(2);
    ASSERT_EQ(Bullets().size(), 1u) << "the first shot goes as soon as shooting is on";
    ASSERT_TRUE(s1->crossVis->activeSelf());
    // Enemy at (0, 8) facing -y, assumed at its middle speed 2, bullets at 1: t = 8 / 1.
    EXPECT_NEAR(s1->crossVis->position().y, 8 - 16, 1e-3f);

    Program(ai1, ShipBeh(-1, 0, 0, 0));
    harness::Step(2);
    EXPECT_FALSE(s1->shooting);
    EXPECT_FALSE(s1->crossVis->activeSelf());
    // Six seconds span three shot intervals, enough for a shot still waiting to show up. The first
    // bullet was aimed downward, away from the enemy, so it hits nothing and stays in the count.
    harness::Step(60 * 6);
    EXPECT_EQ(Bullets().size(), 1u);
    EXPECT_FALSE(s1->reload) << "the interval of the last shot has run out";
    EXPECT_FALSE(s1->crossVis->activeSelf());
}

// Ship 1 has a cross object but may not use it; ship 2 may use one but has none. Both must still
// fire, hence two bullets.
TEST_F(Duel, CrossOffOrMissingStillShoots) {
    Make({0, 0}, {0, 8});
    s1->useCross = false;
    s2->crossVis = nullptr;
    Program(ai1, ShipBeh(0, 0, 0, 0));
    Program(ai2, ShipBeh(0, 0, 0, 0));
    harness::Step(2);
    EXPECT_FALSE(s1->crossVis->activeSelf());
    EXPECT_EQ(Bullets().size(), 2u);
}

TEST_F(Duel, ShotIntervalRunsOutBeforeANewShot) {
    Make({0, 0}, {0, 12});  // bullets at speed 1 need 12 s to arrive
    const ShipBeh on(0, 0, 0, 0), off(-1, 0, 0, 0);
    auto shots = [] { return Bullets().size(); };
    // Turns seconds into frames at 60 a second. Rounding keeps a product that falls just below a
    // whole number from losing a frame.
    auto at = [&](float seconds) { harness::Step(static_cast<int>(std::lround(seconds * 60))); };

    Program(ai1, on);
    harness::Step(2);  // the controller hands the record over within a frame
    EXPECT_EQ(shots(), 1u);
    EXPECT_TRUE(s1->reload);
    at(0.5f);
    Program(ai1, off);  // off during the interval
    // The interval must run out by itself while shooting is off. If reload were cleared only by a
    // shooting ship, the next switch to on would not fire at once.
    at(1.75f);          // 2.25 s: the interval is over, no new shot
    EXPECT_EQ(shots(), 1u);
    EXPECT_FALSE(s1->reload);
    Program(ai1, on);  // on again after it: fires at once
    harness::Step(2);
    EXPECT_EQ(shots(), 2u);
    at(0.5f);
    Program(ai1, off);
    at(0.5f);
    Program(ai1, on);  // off and on within one interval: waits for its end
    // By now 1.5 s have passed since the second shot, so the switch off and on has neither
    // shortened the 2 s interval nor restarted it.
    at(0.5f);
    EXPECT_EQ(shots(), 2u);
    EXPECT_TRUE(s1->reload);
    at(0.6f);  // 2.1 s after the second shot
    EXPECT_EQ(shots(), 3u);
    at(2.0f);
    EXPECT_EQ(shots(), 4u) << "then one shot every 2 s";
}

TEST_F(Duel, BulletPassesItsOwnShipAndObstaclesAndHitsTheEnemy) {
    Make({0, 0}, {0, 5});
    Obstacle({0, 2.5f}, {3, 0.5f});
    s1->speedBullet = 4;
    s1->Shoot({0, 5, 0});
    std::vector<BulletShip*> b = Bullets();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->playerNumber, 1);
    EXPECT_EQ(b[0]->speed, 4);
    EXPECT_NEAR(b[0]->gameObject()->forward().y, 1, 1e-5f);
    // The Ref tests false once the bullet is gone, so the checks after the hit go through it and
    // not through b[0].
    engine::Ref<Object> bullet(b[0]->gameObject());
    // At 4 units a second, 40 frames bring the bullet to about y 2.67, beyond the obstacle's near
    // edge at 2.25.
    harness::Step(40);  // through its ship and the obstacle
    ASSERT_TRUE(bullet);
    EXPECT_GT(bullet->position().y, 2.6f);
    EXPECT_EQ(s1->hits, 0);
    // The bullet touches the enemy at y 4.5, the two radii 0.4 and 0.1 short of its centre. That
    // is about frame 68 of the 80 run in all.
    harness::Step(40);
    EXPECT_FALSE(bullet) << "gone on the hit";
    EXPECT_EQ(s2->hits, 1);
    EXPECT_EQ(s2->damageTaken, 1);
    EXPECT_EQ(s1->hits, 0);
}

TEST_F(Duel, BulletIgnoresAnotherBodyWithTheShootersNumber) {
    Make({0, 0}, {6, 0});
    {
        engine::BuildScope scope;
        Object* twin = engine::CreateObject("Twin");
        twin->SetPosition({0, 2, 0});
        twin->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        twin->AddComponent<ShipsBody>()->number = 1;
    }
    s1->speedBullet = 4;
    s1->Shoot({0, 10, 0});
    harness::Step(60);
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_GT(Bullets()[0]->gameObject()->position().y, 3.5f);
}

// The target equals the shooter's position, so there is no direction to aim along and the ship's
// facing is used instead. No frame runs before the checks, so the bullet cannot yet meet ship 2 on
// the same spot.
TEST_F(Duel, ShotAtItsOwnSpotGoesStraightAhead) {
    Make({1, 1}, {1, 1}, {1, 0, 0});
    s1->Shoot(s1->gameObject()->position());
    ASSERT_EQ(Bullets().size(), 1u);
    Vec3 f = Bullets()[0]->gameObject()->forward();
    EXPECT_NEAR(f.x, 1, 1e-5f);
    EXPECT_NEAR(f.z, 0, 1e-5f);
}

TEST_F(Duel, StandingShipNeitherMovesNorTurns) {
    Make({0, 0}, {3, 3});
    // A fast speed step with no forward or right part: the speed has a target, but there is no
    // direction to apply it to. Position and rotation are compared exactly, so even slight drift
    // fails.
    Program(ai1, ShipBeh(-1, 2, 0, 0));
    Vec3 p = s1->gameObject()->position();
    engine::Quat q = s1->gameObject()->rotation();
    harness::Step(120);
    EXPECT_EQ(s1->gameObject()->position(), p);
    EXPECT_EQ(s1->gameObject()->rotation(), q);
    EXPECT_GT(s1->realSpeed, 0) << "the speed still builds up";
}

// The ship starts facing up with the enemy to its right, so it has to turn a quarter while it
// closes in.
TEST_F(Duel, AdvancingShipTurnsTowardTheEnemyAndCloses) {
    Make({0, 0}, {6, 0});
    Program(ai1, ShipBeh(-1, 2, 1, 0));
    s1->speedRot = 90;
    s1->specialAccel = false;
    auto gap = [&] { return s2->gameObject()->position() - s1->gameObject()->position(); };
    int frames = 0;
    // The frame limit ends the loop for a ship that circles or misses; the check against 240
    // frames then reports it.
    while (gap().Length() > 1 && frames < 600) {
        harness::Step();
        ++frames;
        ASSERT_NEAR(s1->facing().z, 0, 1e-4f) << "the facing stays in the field";
    }
    EXPECT_LT(frames, 240) << "it reaches the enemy";
    EXPECT_GT(Vec3::Dot(s1->facing(), gap().Normalized()), 0.8f);
}

TEST_F(Duel, CirclingShipGoesRoundTheEnemyClockwise) {
    // From (0, -3) the enemy lies along +y, and a quarter turn counter-clockwise from that is -x.
    // The ship already faces -x, so it can set off to the left without turning first.
    Make({0, -3}, {0, 0}, {-1, 0, 0});
    Program(ai1, ShipBeh(-1, 0, 0, 1));  // right +1: a quarter turn counter-clockwise from the enemy direction
    s1->specialAccel = false;
    harness::Step(60);
    Vec3 p = s1->gameObject()->position();
    EXPECT_LT(p.x, -0.5f) << "from below the enemy it moves to the left";
}

TEST_F(Duel, BackingOffLastsTwoToFourSecondsThenAcceleratesAgain) {
    // The length of the back-off varies with the seed, so the limits are tried on several, each
    // with a fresh field.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        harness::Reset(seed);
        Make({0, 0}, {3, 30});
        Object* wall = Obstacle({0, 1.0f}, {3, 0.4f});  // its near edge 0.8 ahead, inside the 1.05 probe
        Program(ai1, ShipBeh(-1, 2, 1, 0));
        harness::Step();
        ASSERT_TRUE(s1->revers);
        int frames = 0;
        while (s1->revers && frames < 600) {
            harness::Step();
            ++frames;
            // The speed is checked only while the ship still backs off, because the frame that
            // ends it may already start to accelerate.
            if (s1->revers) {
                ASSERT_EQ(s1->realSpeed, 0);
            }
        }
        EXPECT_GE(frames, 120);
        // Four seconds are 240 frames; one more is allowed for the frame in which the end is
        // noticed.
        EXPECT_LE(frames, 241);
        EXPECT_LT(s1->gameObject()->position().y, -1) << "it backed away";
        EXPECT_NEAR(s1->facing().z, 0, 1e-4f);

        // With the wall still there, the advancing ship would run into it again and start another
        // back-off during the speed checks.
        wall->SetActive(false);
        harness::Step(60);
        EXPECT_FALSE(s1->revers);
        EXPECT_NEAR(s1->realSpeed, 0.2f, 0.01f) << "0.2 units per second per second from 0";
        // Speed 3 at 0.2 a second takes 15 s, or 900 frames. This stops at frame 890, just short
        // of it, and the next 20 frames pass it, where the speed must stay at exactly 3.
        harness::Step(60 * 14 - 10);
        EXPECT_LT(s1->realSpeed, 3.0f);
        harness::Step(20);
        EXPECT_EQ(s1->realSpeed, 3.0f) << "speed 3 after 15 s";
    }
}

TEST_F(Duel, BackingOffTurnsTowardTheSidewaysAxisOrTheUnturnedOrientation) {
    // The enemy straight ahead (0, 30): toward it is +y, a quarter turn
    // counter-clockwise from it -x, so the sideways part of w is -right.
    struct Case {
        int right;
        engine::Quat want;
    };
    const Case cases[] = {
        {-1, FacingRotation({1, 0, 0})},  // sideways part +1: world +x
        {1, FacingRotation({-1, 0, 0})},  // sideways part -1: world -x
        {0, engine::Quat{}},              // none: the unturned orientation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // Each case gets the same seed and a new field, so only the right value differs between
        // them.
        harness::Reset(21);
        Make({0, 0}, {0, 30});
        Obstacle({0, 1.0f}, {3, 0.4f});
        s1->speedRot = 90;
        Program(ai1, ShipBeh(-1, 1, 1, c.right));
        harness::Step(90);  // 1.5 s: within the shortest back-off, the turn is done
        ASSERT_TRUE(s1->revers);
        EXPECT_LT(engine::Quat::Angle(s1->gameObject()->rotation(), c.want), 0.5f);
        Vec3 p = s1->gameObject()->position();
        EXPECT_LT(p.y, -0.3f) << "it backs away from the enemy";
        EXPECT_EQ(p.z, 0) << "and stays on the field";
        // Without a sideways part the ship backs straight down the y axis, so only this case can
        // pin x to 0.
        if (c.right == 0) {
            EXPECT_NEAR(p.x, 0, 1e-4f);
        }
    }
}

// Two frames tell the modes apart: gradual acceleration at 0.2 a second would have reached less
// than 0.01 by then.
TEST_F(Duel, WithoutGradualSpeedTheShipIsAtSpeedAtOnce) {
    Make({0, 0}, {0, 30});
    s1->specialAccel = false;
    s1->specialRot = false;
    Program(ai1, ShipBeh(-1, 1, 1, 0));
    harness::Step(2);
    EXPECT_EQ(s1->realSpeed, s1->speedMiddle);
}

TEST_F(Duel, MissingBulletTemplateIsReportedOnce) {
    Make({0, 0}, {0, 8});
    s1->bulletBS = nullptr;
    Program(ai1, ShipBeh(0, 0, 0, 0));
    // Five seconds leave room for several shots at one every 2 s, so a report made on each attempt
    // would give more than one line.
    harness::Step(60 * 5);
    EXPECT_TRUE(Bullets().empty());
    int lines = 0;
    for (auto& l : engine::LogLines()) lines += l == "ShipsBody: ship 1 has no bullet template, it cannot shoot";
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace ships::testing
