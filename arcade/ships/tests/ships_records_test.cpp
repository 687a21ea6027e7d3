// Behaviour records, speed steps and the aim.
#include <gtest/gtest.h>
#include <cmath>
#include "arcade/ships/aim.h"
#include "arcade/ships/ship_beh.h"
#include "arcade/ships/ships_body.h"

namespace ships::testing {
namespace {

using engine::Vec3;

TEST(ShipBehRecord, BuiltFromShootSpeedForwardRight) {
    struct Case {
        int shoot, speed, fwd, right;
        bool shooting;
    };
    // Only -1 holds fire; -2 still shoots, so the rule is not simply "below zero". The second case
    // shows the swap of the last two values: forward 1 and right -1 become napMove {-1, 1}.
    const Case cases[] = {{-1, 0, 0, 0, false}, {0, 2, 1, -1, true}, {3, 1, -1, 1, true}, {-2, 0, 0, 1, true}};
    for (const Case& c : cases) {
        ShipBeh b(c.shoot, c.speed, c.fwd, c.right);
        EXPECT_EQ(b.shooting, c.shooting) << c.shoot;
        EXPECT_EQ(b.shootDist, c.shoot);
        EXPECT_EQ(b.speedMove, c.speed);
        EXPECT_EQ(b.napMove, (Vec2Int{c.right, c.fwd})) << "x is the right value, y the forward value";
    }
    EXPECT_EQ(ShipBeh(1, 2, 1, 0), ShipBeh(1, 2, 1, 0));
    EXPECT_NE(ShipBeh(1, 2, 1, 0), ShipBeh(1, 2, 0, 1));
    EXPECT_NE(ShipBeh(), ShipBeh(0, 0, 0, 0)) << "the empty record does not shoot";
}

TEST(ShipBehRecord, ReadsAndWritesJson) {
    ShipBeh b(2, 1, -1, 1);
    ShipBeh back;
    ASSERT_TRUE(JsonTo(JsonOf(b), back));
    EXPECT_EQ(back, b);
    // The short form is an array in the order of the constructor: shoot, speed, forward, right.
    ASSERT_TRUE(JsonTo(engine::Json::array({-1, 2, 1, 0}), back));
    EXPECT_EQ(back, ShipBeh(-1, 2, 1, 0));
    // In turn: a string, an array that is too short, a napMove with one number, and a number in
    // place of a bool. All four read into the same record, so the single check after the loop
    // covers them.
    for (const char* bad : {R"("far")", R"([1, 2])", R"({"napMove": [1]})", R"({"shooting": 1})"})
        EXPECT_FALSE(JsonTo(engine::Json::parse(bad), back)) << bad;
    EXPECT_EQ(back, ShipBeh(-1, 2, 1, 0)) << "a rejected value leaves the record alone";
}

TEST(ShipSpeeds, StepsPickTheSpeeds) {
    ShipsBody b;
    b.speedLow = 1.5f;
    b.speedMiddle = 2.5f;
    b.speedHigh = 4;
    struct Case {
        int step;
        float now;
    };
    // The order of the cases matters: steps 7 and -1 expect 4 because step 2 ran just before them.
    // The odd step itself is still stored in speedAct.
    const Case cases[] = {{0, 1.5f}, {1, 2.5f}, {2, 4}, {7, 4}, {-1, 4}};  // other steps keep the last speed
    for (const Case& c : cases) {
        b.SetSpeedNow(c.step);
        EXPECT_EQ(b.speedAct, c.step);
        EXPECT_EQ(b.speedNow, c.now) << c.step;
    }
    // Step 1 makes the current speed differ from both low and high, so the fallback below cannot
    // be mistaken for either. Asking for steps 0 and 2 must not change it.
    b.SetSpeedNow(1);
    EXPECT_EQ(b.GetSpeedToInt(0), 1.5f);
    EXPECT_EQ(b.GetSpeedToInt(2), 4);
    EXPECT_EQ(b.GetSpeedToInt(-1), 2.5f) << "any other value: the current target speed";
    EXPECT_EQ(b.GetSpeedToInt(3), 2.5f);
}

TEST(ShipAim, LeadsAlongTheEnemyFacing) {
    struct Case {
        Vec3 shooter, enemy, facing;
        float assumed, bullet;
        Vec3 want;
    };
    // The lead is the distance divided by the size of the speed difference, times the assumed
    // speed, along the facing. In the second case 3 / |1 - 2| = 3 s at speed 2 gives 6 units up.
    // Speeds that differ by only 0.00001 must count as equal; dividing by that gap would put the
    // point over a million units away.
    const Case cases[] = {
        // distance 4, closing speed |5 - 1| = 4: one second ahead at speed 1
        {{0, 0, 0}, {0, 4, 0}, {1, 0, 0}, 1, 5, {1, 4, 0}},
        // bullets slower than the assumed speed: the gap still counts by its size
        {{0, 0, 0}, {3, 0, 0}, {0, 1, 0}, 2, 1, {3, 6, 0}},
        {{0, 0, 0}, {3, 4, 0}, {0, -1, 0}, 0, 5, {3, 4, 0}},  // a standing enemy
        {{0, 0, 0}, {3, 4, 0}, {0, -1, 0}, 2, 2, {3, 4, 0}},  // equal speeds: straight at it
        {{1, 1, 0}, {-2, 5, 0}, {1, 0, 0}, 3, 3.00001f, {-2, 5, 0}},
        {{0, 0, 0}, {0, 2, 5}, {1, 0, 0}, 1, 2, {2, 2, 5}},  // depth plays no part in the distance
    };
    for (const Case& c : cases) {
        Vec3 p = LeadPoint(c.shooter, c.enemy, c.facing, c.assumed, c.bullet);
        EXPECT_NEAR(p.x, c.want.x, 1e-4f);
        EXPECT_NEAR(p.y, c.want.y, 1e-4f);
        EXPECT_NEAR(p.z, c.want.z, 1e-4f);
    }
}

}  // namespace
}  // namespace ships::testing
