// 3D physics: the capsule character controller, ray casts, trigger areas and
// rigid bodies added and removed at run time.
#include "engine/physics/physics3d.h"
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "engine/core/time.h"
#include "support/harness.h"

using namespace engine;

namespace {

class Recorder : public Behaviour {
 public:
    std::vector<std::string> calls;
    void OnTriggerEnter(Collider* c) override { calls.push_back("enter:" + c->gameObject()->name); }
    void OnTriggerExit(Collider* c) override { calls.push_back("exit:" + c->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override { calls.push_back("hit:" + c.gameObject()->name); }
};
using Calls = std::vector<std::string>;

// A walker as the sandbox drives one: gravity while airborne, a small
// downward push while grounded, horizontal speed from `walk`.
class Walker : public Behaviour {
 public:
    // Speed in units per second. `y` is not read, since the vertical speed comes from `vy`.
    Vec3 walk;
    float vy = 0;
    int groundedFrames = 0;
    // The ground state read first is the one left by the last Move, whoever made it. The count
    // uses the state after this frame's own Move.
    void Update() override {
        auto* cc = GetComponent<CharacterController>();
        float dt = Time::deltaTime();
        // The push of -1 gives each Move on the ground a downward part; without one the controller
        // would report not grounded. In the air the speed grows by 20 / 60 = 0.33 a frame.
        vy = cc->isGrounded() ? -1.0f : vy - 20 * dt;
        cc->Move(Vec3{walk.x, vy, walk.z} * dt);
        groundedFrames += cc->isGrounded();
    }
};

class Physics3DTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }

    static BoxCollider* Box(const std::string& name, Vec3 pos, Vec3 size, int layer = 0) {
        Object* o = CreateObject(name);
        o->layer = layer;
        o->SetPosition(pos);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    // A 2-unit capsule whose object sits at its feet.
    static CharacterController* Capsule(Vec3 feet) {
        Object* o = CreateObject("Player");
        o->SetPosition(feet);
        auto* cc = o->AddComponent<CharacterController>();
        // Half the capsule's height, which puts its lower end at the object's own position. The
        // tests can then compare the object's y with the top of the floor.
        cc->center = {0, 1, 0};
        return cc;
    }
    static Walker* Walk(CharacterController* cc, Vec3 walk = {}) {
        auto* w = cc->gameObject()->AddComponent<Walker>();
        w->walk = walk;
        return w;
    }
};

TEST_F(Physics3DTest, CapsuleLandsOnTheFloorAndIsGrounded) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // The floor's top is at -0.5 + 0.5 = 0, so the capsule falls 3 units. At an acceleration of 20
    // that takes about 0.55 s, or 33 frames: frame 5 is well in the air and frame 65 past the
    // landing.
    auto* cc = Capsule({0, 3, 0});
    Walk(cc);
    harness::Step(5);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->velocity().y, 0);
    harness::Step(60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->gameObject()->position().y, 0, 0.03f) << "feet on the floor, a skin width above it";
    EXPECT_GE(cc->gameObject()->position().y, 0);
    harness::Step(60);
    EXPECT_TRUE(cc->isGrounded()) << "stays grounded while standing";
    EXPECT_NEAR(cc->gameObject()->position().y, 0, 0.03f);
    // A move without a downward part does not count as standing.
    cc->Move({0.1f, 0, 0});
    EXPECT_FALSE(cc->isGrounded());
    Vec3 before = cc->gameObject()->position();
    // A displacement with a NaN is refused as a whole: Move returns false and the position stays
    // exactly the same.
    EXPECT_FALSE(cc->Move({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
    EXPECT_EQ(cc->gameObject()->position(), before);
}

TEST_F(Physics3DTest, WallsStopTheCapsuleAndItSlidesAlongThem) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Box("Wall", {3, 2, 0}, {1, 4, 40});  // its face at x = 2.5
    struct Case {
        const char* what;
        Vec3 walk;
        float minZ;
    };
    // Two seconds at speed 5 would carry the capsule 10 units, far past the wall. At an angle it
    // could go 6 along z, and more than 3 of that must remain while the wall blocks the x part.
    for (const Case& c : {Case{"straight at it", {5, 0, 0}, -0.01f}, Case{"at an angle", {5, 0, 3}, 3.0f}}) {
        SCOPED_TRACE(c.what);
        auto* cc = Capsule({0, 0.02f, 0});
        Walk(cc, c.walk);
        harness::Step(120);
        Vec3 p = cc->gameObject()->position();
        EXPECT_NEAR(p.x, 2.5f - 0.5f, 0.03f) << "stopped by the wall";
        EXPECT_LT(p.x, 2.0f);
        EXPECT_GT(p.z, c.minZ) << "slides along it";
        EXPECT_TRUE(cc->isGrounded());
        // This loop has no reset and the next capsule starts at the same place, so the old one has
        // to go first. Destroy needs the step to take effect.
        Destroy(cc->gameObject());
        harness::Step();
    }
}

// A ramp turned by `deg` about z, rising out of the floor toward +x: its
// surface leaves the floor at x = 5 (30 degrees), 5.4 (60) and 4.5 (20).
TEST_F(Physics3DTest, SlopesWithinTheLimitAreWalkedSteeperOnesBlock) {
    struct Case {
        const char* what;
        float deg;
        Vec3 feet, walk;
        int frames;
        float minX, maxX, minY;
    };
    // The ramp's top lies 0.5 from its centre at (6, 0), so its surface crosses y = 0 at 6 - 0.5 /
    // sin(deg). For 60 degrees that is 5.42; a round foot of radius 0.5 touches the slope 0.29
    // earlier, at about 5.13, hence the range 5 to 5.2. Unhindered, 100 frames at 3 would reach x
    // = 7. The descent covers 2 units, from 8 to 6.
    const Case cases[] = {
        {"climbs a gentle slope", 30, {2, 0.02f, 0}, {3, 0, 0}, 100, 6, 7, 0.8f},
        {"stopped by a steep one", 60, {2, 0.02f, 0}, {3, 0, 0}, 100, 5, 5.2f, 0},
        {"walks down a gentle slope", 20, {8, 1.4f, 0}, {-3, 0, 0}, 40, 5.5f, 6.5f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::Reset();
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Box("Ramp", {6, 0, 0}, {8, 1, 8})->gameObject()->SetRotation(Quat::AngleAxis(c.deg, {0, 0, 1}));
        auto* cc = Capsule(c.feet);
        Walker* w = Walk(cc);
        harness::Step(15);
        ASSERT_TRUE(cc->isGrounded());
        // Walking starts after the capsule has settled, and the count is cleared with it, so the
        // landing does not enter the count.
        w->walk = c.walk;
        w->groundedFrames = 0;
        harness::Step(c.frames);
        Vec3 p = cc->gameObject()->position();
        EXPECT_GT(p.x, c.minX);
        EXPECT_LT(p.x, c.maxX);
        EXPECT_GT(p.y, c.minY);
        // Walking down 20 degrees at 3 loses about 1.09 of height a second, slightly more than the
        // walker's push of 1, yet no step may count as airborne.
        EXPECT_EQ(w->groundedFrames, c.frames) << "grounded at every step";
    }
}

// A platform moved under the capsule, then the capsule moved by the same
// displacement (as a rider is carried after the platform's own step).
TEST_F(Physics3DTest, CapsuleRidesAPlatformMovedUnderIt) {
    const Vec3 moves[] = {{0, 0.05f, 0}, {0, -0.05f, 0}, {0.05f, 0, 0}, {0.04f, 0.03f, -0.02f}};
    for (Vec3 d : moves) {
        SCOPED_TRACE(testing::Message() << "moving by " << d.x << ", " << d.y << ", " << d.z);
        harness::Reset();
        Object* platform = Box("Platform", {0, -0.5f, 0}, {3, 1, 3})->gameObject();
        auto* cc = Capsule({0, 0.5f, 0});
        Walker* w = Walk(cc);
        harness::Step(30);
        ASSERT_TRUE(cc->isGrounded());
        Vec3 offset = cc->gameObject()->position() - platform->position();
        auto* s = platform->AddComponent<harness::FrameHook>();
        s->update = [platform, d] { platform->Translate(d); };
        // The rider follows in the late call, after the platform's Update. A carry with no
        // downward part leaves the controller not grounded, so the walker's next step adds to its
        // fall speed. Its own Move must still find the platform, and groundedFrames counts just
        // that.
        s->late = [cc, d] { cc->Move(d); };
        w->groundedFrames = 0;
        harness::Step(20);
        Vec3 now = cc->gameObject()->position() - platform->position();
        EXPECT_NEAR(now.x, offset.x, 1e-3f);
        EXPECT_NEAR(now.y, offset.y, 0.03f);
        EXPECT_NEAR(now.z, offset.z, 1e-3f);
        EXPECT_EQ(w->groundedFrames, 20) << "its own steps find the ground all along";
    }
}

TEST_F(Physics3DTest, RaycastFindsTheNearestHitThroughTheMask) {
    Object* near = Box("Near", {0, 0, 5}, {1, 1, 1}, 1)->gameObject();
    Object* far = Box("Far", {0, 0, 10}, {2, 2, 2}, 2)->gameObject();
    auto* zone = Box("Zone", {0, 0, 2}, {1, 1, 1});
    zone->isTrigger = true;
    Object* ball = CreateObject("Ball");
    ball->SetPosition({0, 0, 20});
    ball->AddComponent<SphereCollider>()->radius = 1;
    struct Case {
        const char* what;
        Vec3 origin, dir;
        float length;
        LayerMask mask;
        bool triggers;
        const Object* expect;
        float distance;
    };
    // Distances run to the front face: Zone 2 - 0.5, Near 5 - 0.5, Far 10 - 1, and Ball from the
    // side 10 - 1. The direction of length 3 still gives 1.5, so distance is in world units.
    // Unlike in 2D, a ray that starts inside a collider does not hit it.
    const Case cases[] = {
        {"nearest solid", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, kAllLayers, false, near, 4.5f},
        {"the trigger when asked",
         {0, 0, 0},
         {0, 0, 3},
         Physics::kInfinity,
         kAllLayers,
         true,
         zone->gameObject(),
         1.5f},
        {"mask skips the nearer box", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, LayerBit(2), false, far, 9},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4, kAllLayers, false, nullptr, 0},
        {"beside them", {3, 0, 0}, {0, 0, 1}, Physics::kInfinity, kAllLayers, true, nullptr, 0},
        {"starting inside is no hit", {0, 0, 5}, {0, 0, 1}, Physics::kInfinity, LayerBit(1), false, nullptr, 0},
        {"a sphere from the side", {-10, 0, 20}, {1, 0, 0}, Physics::kInfinity, kAllLayers, true, ball, 9},
    };
    for (const auto& c : cases) {
        // A fresh hit for each case, so a miss must leave its object null and cannot show an
        // earlier result.
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, hit, c.length, c.mask, c.triggers);
        EXPECT_EQ(got, c.expect != nullptr) << c.what;
        EXPECT_EQ(hit.gameObject(), c.expect) << c.what;
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        }
    }
    // Zone, Near, Far and Ball: this call includes triggers without being asked to.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 4u);
    near->SetPosition({0, 0, 50});  // moved: seen at once
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, kAllLayers, false));
    EXPECT_EQ(hit.gameObject(), far);
    auto around = Physics::OverlapSphere({0, 0, 9}, 0.5f);
    ASSERT_EQ(around.size(), 1u);
    EXPECT_EQ(around[0]->gameObject(), far);
    // The sphere ends at 8.5 + 0.5 = 9, exactly at Far's front face; the one before reached 9.5.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 8.5f}, 0.5f).empty()) << "touching is not overlapping";

    // Values that are not numbers: logged, kept out of Bullet, no hit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // This box lies between the origin and Far, so Far is the first hit only if the bad collider
    // stays out.
    Box("Bad", {0, 0, 7}, {nan, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, kAllLayers, false));
    EXPECT_EQ(hit.gameObject(), far);
    EXPECT_TRUE(LogContains("collider on \"Bad\""));
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, nan}, 1).empty());
}

TEST_F(Physics3DTest, ControllerEntersAndLeavesTriggers) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    auto* zone = Box("Zone", {3, 1, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* zoneCalls = zone->gameObject()->AddComponent<Recorder>();
    auto* cc = Capsule({0, 0.02f, 0});
    auto* playerCalls = cc->gameObject()->AddComponent<Recorder>();
    Walk(cc, {3, 0, 0});
    harness::Step(35);  // x = 1.75: its side reaches into the zone (from 2)
    // The capsule sets off the trigger without a Rigidbody. Its side passes x = 2 when its centre
    // is at 1.5, after 30 frames of 3 / 60 = 0.05, and the five frames since add no second entry.
    EXPECT_EQ(zoneCalls->calls, (Calls{"enter:Player"}));
    EXPECT_EQ(playerCalls->calls, (Calls{"enter:Zone"}));
    harness::Step(65);  // x = 5: out on the far side (past 4 + 0.5)
    EXPECT_EQ(zoneCalls->calls, (Calls{"enter:Player", "exit:Player"}));
    EXPECT_EQ(playerCalls->calls, (Calls{"enter:Zone", "exit:Zone"}));
}

TEST_F(Physics3DTest, RigidBodyAddedWithAnImpulseAndRemovedAgain) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    auto* crate = Box("Crate", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    Object* o = crate->gameObject();
    auto* calls = o->AddComponent<Recorder>();
    harness::Step(10);
    EXPECT_EQ(o->position().y, 2) << "no body: static";
    auto* rb = o->AddComponent<Rigidbody>();
    rb->AddForce(Vec3{2, 0, 0}, ForceMode::Impulse);
    // The impulse changes the speed at once, before a step: 2 divided by a mass of 1 gives 2.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
    harness::Step(120);
    // The crate's centre rests half its size, 0.25, above the floor. Dropping 1.75 units at
    // ordinary gravity takes about 0.6 s, time for about 1.2 units along x.
    EXPECT_NEAR(o->position().y, 0.25f, 0.05f) << "fell onto the floor";
    EXPECT_GT(o->position().x, 1);
    EXPECT_EQ(calls->calls, (Calls{"hit:Floor"}));
    // This removes the component, not the object: the collider stays behind as a static one, so a
    // ray still hits it, and it no longer names a body.
    Destroy(rb);
    harness::Step();  // the body goes at the end of this frame
    Vec3 rest = o->position();
    harness::Step(60);
    EXPECT_EQ(o->position(), rest) << "static again";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(rest + Vec3{0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), o);
    EXPECT_EQ(crate->attachedRigidbody(), nullptr);
}

}  // namespace
