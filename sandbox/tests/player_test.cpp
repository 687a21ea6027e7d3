// The character: walking, jumping, health and food, death, the camera.
#include "engine/kit/touch_button.h"
#include "sandbox/touch_stick.h"
#include "world_fixture.h"

namespace sandbox::testing {
namespace {

namespace Input = engine::Input;
using engine::Vec3;

TEST_F(World, OpensStandingWithFullBarsAndTheCameraBehind) {
    EXPECT_EQ(player->Health, 100);
    EXPECT_EQ(player->startHealth, 100);
    EXPECT_EQ(player->startFood, 100);
    ASSERT_TRUE(player->mHealthBar);
    ASSERT_TRUE(player->mFoodBar);
    EXPECT_FLOAT_EQ(player->mHealthBar->Max, 100);
    EXPECT_FLOAT_EQ(player->mHealthBar->Value(), 100);
    EXPECT_NEAR(me()->position().y, 0, 0.05f);
    EXPECT_TRUE(player->_characterController->isGrounded());
    // The offset runs from character to camera, so a negative z puts the camera behind and makes
    // growing z the walking direction that later tests measure.
    Vec3 off = follow->gameObject()->position() - me()->position();
    EXPECT_NEAR(off.y, 2.8f, 0.1f);
    EXPECT_LT(off.z, -6);
}

TEST_F(World, WalksAwayFromTheCameraAndTheCameraFollows) {
    Vec3 start = me()->position();
    Input::SetAxis("Vertical", 1);
    harness::Step(60);
    Input::ClearAxis("Vertical");
    Vec3 moved = me()->position() - start;
    EXPECT_GT(moved.z, 4.0f) << "about Speed units in one second";
    EXPECT_NEAR(moved.x, 0, 0.1f);
    EXPECT_NEAR(me()->position().y, 0, 0.05f) << "stays on the ground";
    EXPECT_TRUE(player->_animator->GetBool("run"));
    // Half a second without input lets the camera close the gap, so its real offset can be
    // compared with the stored one, and lets the run flag drop.
    harness::Step(30);
    Vec3 off = follow->gameObject()->position() - me()->position();
    EXPECT_NEAR(off.z, follow->_cameraOffset.z, 0.05f);
    EXPECT_FALSE(player->_animator->GetBool("run"));
}

TEST_F(World, SidewaysInputTurnsTheCharacterTowardIt) {
    Input::SetAxis("Horizontal", 1);
    harness::Step(90);
    Input::ClearAxis("Horizontal");
    Vec3 f = me()->forward();
    EXPECT_GT(f.x, 0.95f) << "faces the camera's right";
}

TEST_F(World, HoldingJumpJumpsOnEveryFrameOnTheGround) {
    Input::KeyDown("space");
    float top = 0;
    int takeoffs = 0;
    bool wasUp = false;
    for (int i = 0; i < 120; ++i) {
        harness::Step();
        float y = me()->position().y;
        top = std::max(top, y);
        bool up = y > 0.1f;
        // Counts only the change from ground to air, so one flight adds one however many frames it
        // lasts. At 7 up and 20 down a flight takes 2 * 7 / 20 = 0.7 seconds, about 42 frames,
        // which leaves room for two takeoffs in 120.
        if (up && !wasUp) ++takeoffs;
        wasUp = up;
    }
    Input::KeyUp("space");
    EXPECT_GT(top, 1.0f) << "7 up against 20 down: about 1.2 high";
    EXPECT_LT(top, 1.4f);
    EXPECT_GE(takeoffs, 2) << "lands and jumps again while held";
    harness::Step(60);
    EXPECT_NEAR(me()->position().y, 0, 0.05f);
    EXPECT_FALSE(player->_animator->GetBool("is_in_air"));
}

TEST_F(World, EatingAndHealingStopAtTheStartValues) {
    struct Case {
        int start, amount, want;
    };
    // The first case would reach 110 and is held at 100, the second stays below the limit, the
    // third starts on it. No frame runs in between, so the food bar has to be updated by Eat
    // itself.
    for (Case c : {Case{90, 20, 100}, Case{50, 20, 70}, Case{100, 5, 100}}) {
        player->Food = c.start;
        player->Eat(c.amount);
        EXPECT_EQ(player->Food, c.want);
        EXPECT_FLOAT_EQ(player->mFoodBar->Value(), static_cast<float>(c.want));
        player->Health = c.start;
        player->Rehab(c.amount);
        EXPECT_EQ(player->Health, c.want);
    }
}

TEST_F(World, DamageBottomsOutAtZeroAndEveryBlowThenDiesAgain) {
    int died = 0;
    player->PlayerDied.push_back([&](PlayerController&) { ++died; });
    player->TakeDamage(30);
    EXPECT_EQ(player->Health, 70);
    EXPECT_EQ(died, 0);
    player->TakeDamage(500);
    EXPECT_EQ(player->Health, 0);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(died, 1);
    // Health cannot drop further here, yet the blow still raises PlayerDied, so a listener must
    // cope with several calls.
    player->TakeDamage(1);
    EXPECT_EQ(player->Health, 0);
    EXPECT_EQ(died, 2);
    harness::Step(60);
    EXPECT_EQ(player->_animator->currentState(), "Death");
    EXPECT_TRUE(harness::Find<HUD>()->gameObject()->Find("DeathScreen/Panel")->activeSelf());

    // A dead character does not move, not even fall.
    Vec3 at = me()->position() + Vec3{0, 3, 0};
    // Three units up, a fall would show at once, hence the exact comparison with this point after
    // 30 frames.
    me()->SetPosition(at);
    Input::SetAxis("Vertical", 1);
    harness::Step(30);
    Input::ClearAxis("Vertical");
    EXPECT_EQ(me()->position(), at);
}

TEST_F(World, HungerCountsDownAndStarvingStopsTheTimer) {
    int before = player->Food;
    // One frame more than two seconds, so that rounding in the summed steps cannot push the second
    // hunger tick out of the window.
    harness::Step(121);  // HungerRate 1 in this world
    EXPECT_EQ(player->Food, before - 2);
    int died = 0;
    player->PlayerDied.push_back([&](PlayerController&) { ++died; });
    // Written directly so that the next tick reaches 0 and causes the death without waiting for
    // the full bar to drain.
    player->Food = 1;
    harness::Step(61);
    EXPECT_EQ(player->Food, 0);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(player->IsInvoking("IncreaseHunger"));
    // Eating revives the controls but not the timer.
    player->Eat(10);
    // Just over two seconds: a timer still running would have taken two from the 10.
    harness::Step(130);
    EXPECT_EQ(player->Food, 10);
    Vec3 start = me()->position();
    Input::SetAxis("Vertical", 1);
    harness::Step(20);
    Input::ClearAxis("Vertical");
    EXPECT_GT(me()->position().z, start.z + 0.5f);
}

TEST_F(World, OrbitKeepsTheCameraWithinItsHeightBand) {
    follow->_cameraOffset = {0, 6, -5};
    Vec3 before = follow->_cameraOffset;
    // A pitch that would lift the offset above 6.5: only the yaw applies.
    follow->Orbit(4, 10);
    // A yaw input of 4 turns by 20 degrees, 5 per unit, and turning about the y axis leaves the
    // height at 6.
    Vec3 yawOnly = engine::Quat::AngleAxis(20, {0, 1, 0}) * before;
    EXPECT_NEAR(follow->_cameraOffset.x, yawOnly.x, 1e-3f);
    EXPECT_NEAR(follow->_cameraOffset.y, 6, 1e-3f);
    EXPECT_NEAR(follow->_cameraOffset.z, yawOnly.z, 1e-3f);
    // A pitch within the band applies.
    follow->_cameraOffset = {0, 4, -6};
    follow->Orbit(0, 1);
    EXPECT_NE(follow->_cameraOffset.y, 4);
    EXPECT_GE(follow->_cameraOffset.y, 1.5f);
    EXPECT_LE(follow->_cameraOffset.y, 6.5f);
    // Orbiting turns the offset without stretching it, so the distance stays at sqrt(16 + 36),
    // about 7.21.
    EXPECT_NEAR(follow->_cameraOffset.Length(), Vec3(0, 4, -6).Length(), 1e-3f);
}

TEST_F(World, MouseOrbitsOnlyWithTheMiddleButtonHeld) {
    Vec3 off = follow->_cameraOffset;
    engine::Vec2 p{360, 700};
    // The first move sets a known pointer position; the next is then a 100 pixel move with no
    // button down, which must leave the offset exactly as it was.
    Input::PointerMove(p);
    harness::Step();
    Input::PointerMove(p + engine::Vec2{100, 0});
    harness::Step();
    EXPECT_EQ(follow->_cameraOffset, off);
    Input::ButtonDown(2);
    harness::Step();
    Input::PointerMove(p + engine::Vec2{200, 0});
    harness::Step();
    Input::ButtonUp(2);
    harness::Step();
    EXPECT_NE(follow->_cameraOffset, off);
    EXPECT_NEAR(follow->_cameraOffset.Length(), off.Length(), 1e-3f);
}

TEST_F(World, TouchStickWalksAndTheJumpButtonJumps) {
    auto* stick = harness::Find<TouchStick>();
    engine::Rect r = stick->GetComponent<engine::UIRect>()->screenRect();
    engine::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    Vec3 start = me()->position();
    Input::TouchBegin(0, c);
    harness::Step();
    // Screen y grows upward here, so adding half the rectangle's height pushes the stick forward.
    Input::TouchMove(0, c + engine::Vec2{0, r.h / 2});
    harness::Step(40);
    EXPECT_GT(stick->Value.y, 0.9f);
    EXPECT_GT(me()->position().z, start.z + 2.5f);
    // A second finger on the jump button while the first steers.
    engine::Rect j = player->JumpButton->GetComponent<engine::UIRect>()->screenRect();
    Input::TouchBegin(1, {j.x + j.w / 2, j.y + j.h / 2});
    // Ten frames are about 0.17 seconds, when 7t - 10t^2 gives roughly 0.9, clear of the 0.5 asked
    // below.
    harness::Step(10);
    EXPECT_GT(me()->position().y, 0.5f);
    Input::TouchEnd(1, {j.x + j.w / 2, j.y + j.h / 2});
    Input::TouchEnd(0, c);
    harness::Step(60);
    EXPECT_EQ(stick->Value, engine::Vec2{});
    EXPECT_NEAR(me()->position().y, 0, 0.05f);
}

}  // namespace
}  // namespace sandbox::testing
