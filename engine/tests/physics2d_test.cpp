// 2D physics: the probe semantics the puzzle board relies on, trigger areas
// and the simulation of rigid bodies.
#include "engine/physics/physics2d.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include "support/harness.h"

using namespace engine;

namespace {

// Writes every trigger and collision call as "enter:Other" / "exit:Other".
class Recorder : public Behaviour {
 public:
    // The other object's name is copied into each entry, so entries stay readable after that
    // object is destroyed. Order and repeats are kept, and one comparison checks both.
    std::vector<std::string> calls;
    void OnTriggerEnter2D(Collider2D* c) override { calls.push_back("enter:" + c->gameObject()->name); }
    void OnTriggerExit2D(Collider2D* c) override { calls.push_back("exit:" + c->gameObject()->name); }
    void OnCollisionEnter2D(const Collision2D& c) override { calls.push_back("hit:" + c.gameObject()->name); }
    void OnCollisionExit2D(const Collision2D& c) override { calls.push_back("part:" + c.gameObject()->name); }
};

using Calls = std::vector<std::string>;

class Physics2DTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(); }

    // Returns the collider; callers reach the object through gameObject(). The order of the Box
    // calls is the order of creation, and several tests depend on it. The parents passed in still
    // sit at the origin, so a child's position reads the same in world and local terms.
    static BoxCollider2D* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, int layer = 0,
                              Object* parent = nullptr) {
        Object* o = CreateObject(name, parent);
        o->layer = layer;
        o->SetPosition(Vec3(pos, 0));
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    }
    static Object* Found(Collider2D* c) { return c ? c->gameObject() : nullptr; }
};

// Probe boxes against one neighbour: a figure-sized collider (0.9) one cell
// to the right of the prober, and unit cells that touch exactly.
TEST_F(Physics2DTest, ProbeBoxNeedsARealOverlap) {
    Object* n = Box("Neighbour", {1, 0}, {0.9f, 0.9f})->gameObject();  // spans 0.55 .. 1.45
    Object* cell = Box("Cell", {1, 3})->gameObject();                  // spans 0.5 .. 1.5, 2.5 .. 3.5
    struct Case {
        const char* what;
        Vec2 centre, size;
        float angle;
        Object* expect;
    };
    // A box reaches half its size from its centre: 0.25 + 0.25 = 0.5 just meets the cell's left
    // edge and must miss, while 0.2505 + 0.25 = 0.5005 must hit. A tolerance in the overlap test
    // therefore has to stay under 0.0005. Turned by 45 degrees, the 0.5 box reaches half its
    // diagonal, about 0.354: from 0.2 that gives 0.554, inside the cell, and from 0.1 it gives
    // 0.454, short of it.
    const Case cases[] = {
        {"probe on the neighbour's centre", {1, 0}, {0.2f, 0.2f}, 0, n},
        {"probe just reaching into it", {0.5f, 0}, {0.2f, 0.2f}, 0, n},  // 0.4 .. 0.6
        {"probe falling short", {0.4f, 0}, {0.2f, 0.2f}, 0, nullptr},    // 0.3 .. 0.5
        {"probe touching edge to edge", {0.25f, 3}, {0.5f, 0.5f}, 0, nullptr},
        {"probe touching corner to corner", {0.25f, 2.25f}, {0.5f, 0.5f}, 0, nullptr},
        {"probe overlapping by half a thousandth", {0.2505f, 3}, {0.5f, 0.5f}, 0, cell},
        {"unit cell beside the unit cell", {0, 3}, {1, 1}, 0, nullptr},
        {"turned probe reaching in with a corner", {0.2f, 3}, {0.5f, 0.5f}, 45, cell},  // corner at 0.554
        {"turned probe short of it", {0.1f, 3}, {0.5f, 0.5f}, 45, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Found(Physics2D::OverlapBox(c.centre, c.size, c.angle)), c.expect) << c.what;
        auto all = Physics2D::OverlapBoxAll(c.centre, c.size, c.angle);
        EXPECT_EQ(all.size(), c.expect ? 1u : 0u) << c.what;
    }
    // Circles and points follow the same rules.
    EXPECT_EQ(Found(Physics2D::OverlapCircle({0, 3}, 0.5f)), nullptr) << "circle touching the cell";
    EXPECT_EQ(Found(Physics2D::OverlapCircle({0, 3}, 0.51f)), cell);
    EXPECT_EQ(Found(Physics2D::OverlapCircle({1.2f, 0}, 0.01f)), n) << "a tap on the figure";
    // The neighbour's right edge is 1 + 0.45 = 1.45. Unlike two areas that touch, a point lying on
    // the border counts as a hit.
    EXPECT_EQ(Found(Physics2D::OverlapPoint({1.45f, 0})), n) << "a point on the edge is inside";
    EXPECT_EQ(Found(Physics2D::OverlapPoint({1.46f, 0})), nullptr);
}

TEST_F(Physics2DTest, LayerMasksAndIgnoreFilter) {
    Object* figure = Box("Figure", {0, 0}, {0.9f, 0.9f}, 3)->gameObject();
    // The overlay lies on the same layer and place as its parent, so the case that ignores the
    // figure comes back empty only if the children of the ignored object are skipped too.
    Box("FigureOverlay", {0, 0}, {0.9f, 0.9f}, 3, figure);  // a child of the prober
    Object* floor = Box("Floor", {0, -1}, {8, 0.9f}, 5)->gameObject();
    struct Case {
        const char* what;
        Vec2 centre;
        LayerMask mask;
        const Object* ignore;
        Object* expect;
    };
    // The figure covers y from -0.45 to 0.45 and the floor from -1.45 to -0.55, so a probe of 0.3
    // at y = 0 or y = -1 reaches just one of the two places. In the first case figure and overlay
    // both qualify; the figure wins because it was created first.
    const Case cases[] = {
        {"own layer", {0, 0}, LayerBit(3), nullptr, figure},
        {"other layer only", {0, 0}, LayerBit(4), nullptr, nullptr},
        {"several layers", {0, -1}, LayerBit(3) | LayerBit(5), nullptr, floor},
        {"the prober and its child are skipped", {0, 0}, kAllLayers, figure, nullptr},
        {"ignore skips only the prober", {0, -1}, kAllLayers, figure, floor},
        {"no layer", {0, 0}, 0, nullptr, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(Physics2D::OverlapBox(c.centre, {0.3f, 0.3f}, 0, c.mask, c.ignore)), c.expect) << c.what;
    // In C++ a shift by a negative count, or by the full width of the type, is undefined. These
    // layer numbers must give the empty mask instead, which matches nothing.
    EXPECT_EQ(LayerBit(32), 0u);
    EXPECT_EQ(LayerBit(-1), 0u);
}

TEST_F(Physics2DTest, SingleResultIsTheColliderCreatedFirst) {
    Object* first = Box("First", {0.3f, 0})->gameObject();
    Object* second = Box("Second", {-0.3f, 0})->gameObject();
    Object* third = Box("Third", {0, 0})->gameObject();
    // All three boxes cover the probe, and Third is even centred on it, yet First must win:
    // distance does not decide. The repeats check that asking does not change the answer.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Found(Physics2D::OverlapBox({0, 0}, {0.2f, 0.2f}, 0)), first);
    auto all = Physics2D::OverlapBoxAll({0, 0}, {0.2f, 0.2f}, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(Found(all[0]), first);
    EXPECT_EQ(Found(all[1]), second);
    EXPECT_EQ(Found(all[2]), third);
    first->SetPosition({5, 0, 0});  // moving does not change the order
    first->SetPosition({0, 0, 0});
    EXPECT_EQ(Found(Physics2D::OverlapPoint({0, 0})), first);
    Destroy(first);
    harness::Step();
    EXPECT_EQ(Found(Physics2D::OverlapPoint({0, 0})), second);
}

// A neighbour destroyed or moved by a behaviour, as figures see it from
// their own per-frame work.
TEST_F(Physics2DTest, QueriesSeeThisFramesMovesAndDestructions) {
    Object* gone = Box("Gone", {1, 0})->gameObject();
    Object* mover = Box("Mover", {0, 1})->gameObject();
    // Once its object is destroyed, the raw pointer `gone` is still compared but no longer
    // dereferenced. The Ref is what turns null when the object goes.
    Ref<Object> goneRef(gone);
    std::vector<Object*> seen;
    auto* s = CreateObject("Prober")->AddComponent<harness::FrameHook>();
    int frame = 0;
    s->update = [&] {
        if (frame++ > 0) return;
        Destroy(gone);
        mover->SetPosition({4, 4, 0});
        seen.push_back(Found(Physics2D::OverlapBox({1, 0}, {0.2f, 0.2f}, 0)));
        seen.push_back(Found(Physics2D::OverlapBox({4, 4}, {0.2f, 0.2f}, 0)));
        seen.push_back(Found(Physics2D::OverlapBox({0, 1}, {0.2f, 0.2f}, 0)));
    };
    s->late = [&] { seen.push_back(Found(Physics2D::OverlapPoint({1, 0}))); };
    // Two frames give five entries: three from the first Update and one from each late call. The
    // fourth still sees the destroyed object and the fifth does not, which places the removal
    // between them.
    harness::Step(2);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], gone) << "destroyed this frame: still found";
    EXPECT_EQ(seen[1], mover) << "moved this frame: found at its new place";
    EXPECT_EQ(seen[2], nullptr) << "and no longer at its old place";
    EXPECT_EQ(seen[3], gone) << "still found after every Update of the frame";
    EXPECT_EQ(seen[4], nullptr) << "gone from the next frame on";
    EXPECT_EQ(goneRef, nullptr);

    // A parent carries its children's colliders.
    Object* parent = CreateObject("Parent");
    Object* child = Box("Child", {0, 0}, {1, 1}, 0, parent)->gameObject();
    parent->SetPosition({-5, -5, 0});
    EXPECT_EQ(Found(Physics2D::OverlapPoint({-5, -5})), child);
    // The unit box grows to 3 and spans x from -6.5 to -3.5, which holds -6.4. With size 0.1 it is
    // 0.3 wide and ends at -5.15.
    parent->SetLocalScale({3, 3, 1});
    EXPECT_EQ(Found(Physics2D::OverlapPoint({-6.4f, -5})), child) << "scaled with its parent";
    child->GetComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
    EXPECT_EQ(Found(Physics2D::OverlapPoint({-6.4f, -5})), nullptr) << "a new size is seen at once";
}

TEST_F(Physics2DTest, InactiveAndDisabledCollidersAreNeverFound) {
    Object* parent = CreateObject("Parent");
    auto* c = Box("Piece", {0, 0}, {1, 1}, 0, parent);
    Object* piece = c->gameObject();
    auto probe = [] { return Found(Physics2D::OverlapBox({0, 0}, {0.2f, 0.2f}, 0)); };
    piece->SetActive(false);
    EXPECT_EQ(probe(), nullptr);
    piece->SetActive(true);
    EXPECT_EQ(probe(), piece);
    parent->SetActive(false);
    EXPECT_EQ(probe(), nullptr) << "inactive parent";
    parent->SetActive(true);
    c->SetEnabled(false);
    EXPECT_EQ(probe(), nullptr) << "disabled collider";
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    c->SetEnabled(true);
    EXPECT_EQ(probe(), piece);
    // Built inactive from the start.
    Object* off = CreateObject("Off");
    // The object is switched off before its collider exists, so adding the component must not
    // enter it into the queries.
    off->SetActive(false);
    off->SetPosition({3, 0, 0});
    off->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Found(Physics2D::OverlapPoint({3, 0})), nullptr);
}

TEST_F(Physics2DTest, NumbersThatAreNotNumbersAreLoggedAndFindNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Object* good = Box("Good", {0, 0})->gameObject();
    auto* bad = Box("Bad", {0, 0});
    // Bad shares its place with Good. Good must still be found, so one broken collider does not
    // spoil the whole query.
    bad->size = {nan, 1};
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {0.5f, 0.5f}, 0),
              (std::vector<Collider2D*>{good->GetComponent<Collider2D>()}));
    EXPECT_TRUE(LogContains("collider on \"Bad\""));
    EXPECT_EQ(Physics2D::OverlapBox({nan, 0}, {1, 1}, 0), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {nan, 0}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, nan), nullptr);
    bad->size = {1, 1};
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {0.5f, 0.5f}, 0).size(), 2u) << "found again once sane";
    auto* rb = good->AddComponent<Rigidbody2D>();
    rb->velocity = {nan, 0};
    // Velocity and position are both broken before the steps. A comparison with NaN is false, so
    // the check below fails for a NaN position as well as for one that drifted away.
    good->SetPosition({nan, 0, 0});
    harness::Step(3);
    EXPECT_LT(std::fabs(good->position().x), 1) << "the body kept its place and put its object back";
    EXPECT_TRUE(LogContains("rigid body on \"Good\""));
}

TEST_F(Physics2DTest, RaycastFindsTheNearestAndThePointUnderneath) {
    // Along +x, Near begins at 2.5 and Far at 5.5. Round lies off that line; a ray going up meets
    // its lower edge at 5 - 1 = 4.
    Object* near = Box("Near", {3, 0})->gameObject();
    Object* far = Box("Far", {6, 0}, {1, 1}, 2)->gameObject();
    Object* round = CreateObject("Round");
    round->SetPosition({0, 5, 0});
    round->AddComponent<CircleCollider2D>()->radius = 1;

    // The direction has length 2, yet the distance must be 2.5 and not 1.25: it is measured in
    // world units. The normal points back against the ray.
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.gameObject(), near);
    EXPECT_NEAR(h.distance, 2.5f, 1e-5f);
    EXPECT_NEAR(h.normal.x, -1, 1e-5f);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerBit(2)).gameObject(), far);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0})) << "wrong way";
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}).distance, 4, 1e-5f);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 2u);
    // The ignored object is passed over and does not block, so the ray goes on to Far.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, kAllLayers, near).gameObject(), far);

    // Length 0 or no direction: the collider under the point.
    EXPECT_EQ(Physics2D::Raycast({3.2f, 0.1f}, {0, 0}).gameObject(), near);
    EXPECT_EQ(Physics2D::Raycast({0.3f, 5.3f}, {1, 0}, 0).gameObject(), round);
    EXPECT_FALSE(Physics2D::Raycast({1, 1}, {0, 0}));
    // Starting inside: hit at once.
    RaycastHit2D inside = Physics2D::Raycast({3, 0}, {1, 0});
    EXPECT_EQ(inside.gameObject(), near);
    // The 3D ray cast differs here: starting inside a collider is no hit there.
    EXPECT_EQ(inside.distance, 0);
}

// Trigger areas between colliders of every kind of body: a static trigger
// crossed by a kinematic body, and by a collider moved through its transform
// (spawn points see their figures fall out of them this way).
TEST_F(Physics2DTest, TriggerEnterAndExitWhenCrossing) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic body" : "moved collider");
        // SetUp runs once per test, not once per pass, so the first pass has to be cleared away
        // before the second is built with the same names.
        harness::Reset();
        auto* area = Box("Area", {0, 0});
        area->isTrigger = true;
        auto* areaCalls = area->gameObject()->AddComponent<Recorder>();
        Object* runner = Box("Runner", {-3, 0}, {0.5f, 0.5f})->gameObject();
        auto* runnerCalls = runner->AddComponent<Recorder>();
        if (kinematic) {
            auto* rb = runner->AddComponent<Rigidbody2D>();
            rb->bodyType = BodyType2D::Kinematic;
            // At 60 steps a second this is 6 / 60 = 0.1 per step, the same pace as the other
            // branch, so one set of step counts fits both.
            rb->velocity = {6, 0};
        } else {
            runner->AddComponent<harness::FrameHook>()->update = [runner] { runner->Translate({0.1f, 0, 0}); };
        }
        harness::Step(20);  // about x = -1 either way: not yet in
        EXPECT_TRUE(areaCalls->calls.empty());
        harness::Step(10);  // about x = 0
        EXPECT_EQ(areaCalls->calls, (Calls{"enter:Runner"}));
        // Both sides are told, though only the area is a trigger. One entry after several
        // overlapping steps means that staying inside is not reported again.
        EXPECT_EQ(runnerCalls->calls, (Calls{"enter:Area"}));
        harness::Step(40);
        EXPECT_GT(runner->position().x, 1);
        EXPECT_EQ(areaCalls->calls, (Calls{"enter:Runner", "exit:Runner"}));
        EXPECT_EQ(runnerCalls->calls, (Calls{"enter:Area", "exit:Area"}));
    }
}

TEST_F(Physics2DTest, TriggerExitWhenTheOtherSideGoes) {
    auto* area = Box("Area", {0, 0}, {2, 2});
    area->isTrigger = true;
    auto* calls = area->gameObject()->AddComponent<Recorder>();
    auto* doomed = Box("Doomed", {0.5f, 0}, {0.5f, 0.5f});
    auto* rb = doomed->gameObject()->AddComponent<Rigidbody2D>();
    rb->bodyType = BodyType2D::Kinematic;
    auto* shy = Box("Shy", {-0.5f, 0}, {0.5f, 0.5f});
    Box("OwnPart", {0, 0}, {0.5f, 0.5f}, 0, area->gameObject());
    harness::Step();
    // The comparison fixes the order too: Doomed, created first, is reported first. Doomed has a
    // body and Shy has none, and both count.
    EXPECT_EQ(calls->calls, (Calls{"enter:Doomed", "enter:Shy"})) << "its own child is not reported";

    shy->SetEnabled(false);
    EXPECT_EQ(calls->calls.back(), "exit:Shy") << "disabling leaves at once";
    shy->SetEnabled(true);
    // The new overlap is looked for after a step, while the exit above had to arrive within the
    // SetEnabled call itself.
    harness::Step();
    EXPECT_EQ(calls->calls.back(), "enter:Shy");

    calls->calls.clear();
    Destroy(doomed->gameObject());
    EXPECT_TRUE(calls->calls.empty()) << "still inside until the destruction takes effect";
    harness::Step();
    EXPECT_EQ(calls->calls, (Calls{"exit:Doomed"}));
    harness::Step(5);
    EXPECT_EQ(calls->calls, (Calls{"exit:Doomed"}));

    calls->calls.clear();
    // Deactivating the object works like disabling its collider: the exit arrives within the call,
    // with no step in between.
    shy->gameObject()->SetActive(false);
    EXPECT_EQ(calls->calls, (Calls{"exit:Shy"}));
}

TEST_F(Physics2DTest, DynamicBodyFallsLandsAndFollowsItsVelocity) {
    Box("Floor", {0, 0}, {20, 1});
    Object* ball = CreateObject("Ball");
    ball->SetPosition({0, 5, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* rb = ball->AddComponent<Rigidbody2D>();
    auto* calls = ball->AddComponent<Recorder>();
    // With gravity near 9.8 the drop is 0.5 * 9.8 * 0.25 = 1.2, which puts the ball at about 3.8
    // with a speed of about -4.9.
    harness::Step(30);  // half a second: about 1.2 units down
    EXPECT_LT(ball->position().y, 4.0f);
    EXPECT_GT(ball->position().y, 3.5f);
    EXPECT_LT(rb->velocity.y, -4);
    // The ball rests with its centre one radius, 0.5, above the floor's top at 0.5. The fall of 4
    // units takes about 0.9 s, so much of this time checks that it lies still without hitting the
    // floor anew.
    harness::Step(120);
    EXPECT_NEAR(ball->position().y, 1.0f, 0.05f) << "resting on the floor";
    EXPECT_NEAR(rb->velocity.y, 0, 0.05f);
    EXPECT_EQ(calls->calls, (Calls{"hit:Floor"}));
    EXPECT_EQ(Found(Physics2D::OverlapPoint({0, 1})), ball) << "queries see where the simulation put it";

    // Without gravity the speed stays at 10, so half a second takes the ball from 1 to 6.
    rb->gravityScale = 0;
    rb->velocity = {0, 10};
    harness::Step(30);
    EXPECT_NEAR(ball->position().y, 6, 0.3f);
    EXPECT_EQ(calls->calls, (Calls{"hit:Floor", "part:Floor"}));
    ball->SetPosition({10, 10, 0});  // a behaviour moving the body teleports it
    harness::Step();
    // The step must not write the old simulated place back over the new one. The check is on x
    // because the body still moves upward at 10.
    EXPECT_NEAR(ball->position().x, 10, 1e-4f);
}

}  // namespace
