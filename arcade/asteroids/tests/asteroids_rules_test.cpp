// The figure, the asteroids and the generator on a bare field.
#include <cmath>
#include "asteroid_field.h"

namespace asteroids::testing {
namespace {

using engine::Object;
using engine::Vec3;

// The two rocks lie on opposite sides, so the sign of the sideways movement tells which one the
// figure is heading for.
TEST_F(AsteroidField, TapOnAsteroidDuringFlightRedirectsIt) {
    Object* a = Rock({-2.5f, 5, 0});
    Object* b = Rock({2.5f, 3, 0});
    harness::Step();
    harness::TapWorld(a->position());
    ASSERT_TRUE(player->fly);
    EXPECT_EQ(player->goalTr.get(), a);
    harness::Step(10);
    float towardA = Pos().x;
    EXPECT_LT(towardA, 0);

    harness::TapWorld(b->position());
    EXPECT_TRUE(player->fly);
    EXPECT_EQ(player->goalTr.get(), b);
    harness::Step(5);
    // Compared with the x reached on the way to the first rock, not with 0: after five frames the
    // figure may still be left of the centre.
    EXPECT_GT(Pos().x, towardA) << "the figure turned toward the new asteroid";
    ASSERT_TRUE(FlyUntilArrived());
    // About 0.117 in all: 0.1 for arriving, 1/60 for what a rock of speed 1 sinks in one frame,
    // and a little for rounding.
    EXPECT_LT(Vec3::Distance(Pos(), b->position()), 0.1f + 1.0f / 60 + 1e-4f);
}

TEST_F(AsteroidField, TapsThatHitNoAsteroidChangeNothing) {
    struct Case {
        const char* what;
        int layer;
        bool asteroid;
    };
    const Case cases[] = {
        {"a collider without an asteroid", kAsteroidLayer, false},
        {"an asteroid on a layer the ray skips", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* o = Rock({1, 2, 0}, 0, c.layer, c.asteroid);
        harness::Step();
        harness::TapWorld(o->position());
        EXPECT_FALSE(player->fly);
        EXPECT_EQ(player->goalTr.get(), nullptr);
        // The next case puts its rock in the same place, so this one must be gone before that tap.
        engine::Destroy(o);
        harness::Step();
    }
    harness::TapWorld({-3, -5, 0});  // empty space
    EXPECT_FALSE(player->fly);

    // Something without an asteroid in front of an asteroid takes the tap.
    Object* behind = Rock({0, 4, 2}, 0);
    Rock({0, 4, 0}, 0, kAsteroidLayer, false);
    harness::Step();
    harness::TapWorld(behind->position());
    EXPECT_FALSE(player->fly);
}

TEST_F(AsteroidField, AfterArrivalTheFigureSinksWithItsAsteroid) {
    Object* a = Rock({1.5f, 3, 0});
    harness::Step();
    player->StartFly(a);
    ASSERT_TRUE(FlyUntilArrived());
    // Arrival need not be dead centre. The offset is kept so that the test can show the figure and
    // the rock sinking at the same rate afterwards.
    Vec3 offset = Pos() - a->position();
    EXPECT_LT(offset.Length(), 0.1f + 1.0f / 60 + 1e-4f);
    float y0 = a->position().y;
    harness::Step(120);
    EXPECT_FALSE(player->fly);
    // 120 frames are two seconds, so a rock of speed 1 sinks 2 units.
    EXPECT_NEAR(a->position().y, y0 - 2.0f, 1e-3f);
    Vec3 now = Pos() - a->position();
    EXPECT_NEAR(now.x, offset.x, 1e-4f);
    EXPECT_NEAR(now.y, offset.y, 1e-3f);
    EXPECT_EQ(player->goalTr.get(), a) << "the target is kept after arrival";
}

TEST_F(AsteroidField, FlightToAPointLeavesTheTargetAlone) {
    Object* a = Rock({0, 6, 0}, 0);
    harness::Step();
    player->StartFly(a);
    // The point is level with the figure, so a flight to it would gain no height; the rise checked
    // below can only come from following the rock at y 6.
    player->StartFly(Vec3{-2, 0, 0});
    EXPECT_EQ(player->goalTr.get(), a);
    // While a target is set the flight follows it, not the point.
    harness::Step();
    EXPECT_GT(Pos().y, 0);
}

TEST_F(AsteroidField, CameraRisesWithTheFigureAndNeverComesDown) {
    Object* a = Rock({1, 5, 0}, 0);  // a still asteroid: the figure sinks away from it after arrival
    harness::Step();
    player->StartFly(a);
    float highest = CamY();
    while (player->fly) {
        harness::Step();
        highest = std::max(highest, Pos().y);
        // The figure only rises on this flight, so its present height is also its highest, and the
        // camera must match it once above the starting height of 0.
        ASSERT_NEAR(CamY(), std::max(0.0f, Pos().y), 1e-4f);
    }
    harness::Step(180);
    // Three seconds of sinking at 1 unit a second is about 3 units; 2.5 leaves a margin.
    EXPECT_LT(Pos().y, highest - 2.5f);
    EXPECT_NEAR(CamY(), highest, 1e-4f);
    EXPECT_EQ(cam->gameObject()->position().x, 0);
    EXPECT_EQ(cam->gameObject()->position().z, -10);
}

TEST_F(AsteroidField, SinkingWithoutFlightGoesStraightDown) {
    harness::Step(60);
    EXPECT_NEAR(Pos().y, -1, 1e-3f);
    EXPECT_EQ(Pos().x, 0);
    EXPECT_EQ(CamY(), 0);
}

// The limit is -7 - 1.5 = -8.5. From -8.4 at speed 1, five frames reach about -8.48 and fifteen
// reach -8.65, so the rock goes between the two checks. The second rock shows that a
// removeBelowView of 0 turns removal off: it is already below the view edge and still stays.
TEST_F(AsteroidField, AsteroidsLeaveOnceBelowTheView) {
    Object* low = Rock({0, -8.4f, 0}, 1);  // bottom of the view at -7, removed 1.5 below it
    Object* kept = Rock({0, -8.4f, 0}, 1);
    kept->GetComponent<AsteroidAS>()->removeBelowView = 0;
    // Refs turn false when their object is destroyed, which a raw pointer could not tell.
    engine::Ref<Object> lowRef(low), keptRef(kept);
    harness::Step(5);
    EXPECT_TRUE(lowRef);
    harness::Step(10);
    EXPECT_FALSE(lowRef);
    EXPECT_TRUE(keptRef);
}

// Adds a generator that is not attached to the camera, so that tests can set its height by hand.
class Generator : public AsteroidField {
 protected:
    void Make(float offGen, float speed) {
        engine::BuildScope scope;
        genObj = engine::CreateObject("Generator");
        gen = genObj->AddComponent<GeneratorAS>();
        gen->asterPref = RockTemplate(speed);
        gen->offGen = offGen;
    }
    size_t Count() const { return engine::FindObjectsOfType<AsteroidAS>().size(); }
    Object* genObj = nullptr;
    GeneratorAS* gen = nullptr;
};

TEST_F(Generator, SpawnsOnceBeforeTheFirstFrameThenByDistance) {
    Make(0, 0);
    harness::Step();
    ASSERT_EQ(Count(), 1u);
    ASSERT_TRUE(gen->lastTr);
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        // Read again each round, as every spawn may bring a new spacing. With the newest rock at 3
        // and a spacing of 1.4, the generator at 4.39 must wait and at 4.41 must spawn.
        float d = gen->nextDist;
        EXPECT_GE(d, 1.0f);
        EXPECT_LE(d, 2.0f);
        Object* newest = gen->lastTr.get();
        float base = newest->position().y;
        genObj->SetPosition({0, base + d - 0.01f, 0});
        harness::Step();
        EXPECT_EQ(gen->lastTr.get(), newest) << "not yet farther than the spacing";
        genObj->SetPosition({0, base + d + 0.01f, 0});
        harness::Step();
        ASSERT_NE(gen->lastTr.get(), newest);
        EXPECT_EQ(gen->lastTr->position(), genObj->position());
    }
    // One rock from the first frame and one from each of 25 rounds. Their speed is 0, so none
    // sinks out of the view and the count is exact.
    EXPECT_EQ(Count(), 26u);
}

TEST_F(Generator, SinkingAsteroidsAloneKeepTheSpawnsComing) {
    Make(0, 1);
    harness::Step();
    int spawns = 0;
    for (int f = 0; f < 60 * 20; ++f) {
        Object* newest = gen->lastTr.get();
        harness::Step();
        spawns += gen->lastTr.get() != newest;
    }
    // 20 units of sinking at spacings between 1 and 2 units (plus a frame each).
    EXPECT_GE(spawns, 10);
    EXPECT_LE(spawns, 20);
    // The old ones sank out of the view and are gone.
    EXPECT_LT(Count(), 10u);
}

TEST_F(Generator, SidewaysOffsetCountsTowardTheDistance) {
    Make(2, 0);
    harness::Step();
    int repeats = 0;
    for (int f = 0; f < 600; ++f) {
        Object* newest = gen->lastTr.get();
        Vec3 g = genObj->position() + Vec3{0, 0.02f, 0};
        genObj->SetPosition(g);
        // Worked out before the step from the same positions and spacing that the generator will
        // see, so the test can predict the very frame of each spawn.
        bool due = Vec3::Distance(g, newest->position()) > gen->nextDist;
        // Counts spawns due within two frames of 0.02 climb. A rock 1.8 to the side with a spacing
        // of 1.2 is already too far away, so another follows almost without any climb.
        if (due && std::fabs(newest->position().y - g.y) < 0.05f) ++repeats;
        harness::Step();
        ASSERT_EQ(gen->lastTr.get() != newest, due) << "frame " << f;
        EXPECT_LE(std::fabs(gen->lastTr->position().x), 2.0f);
    }
    EXPECT_GT(repeats, 0) << "an offset beyond the spacing spawns again at once";
}

TEST_F(Generator, MissingTemplateIsReportedOnceAndSpawnsNothing) {
    Make(0, 0);
    gen->asterPref = nullptr;
    // Five frames rather than one, so that a warning repeated every frame would show up in the
    // count.
    harness::Step(5);
    EXPECT_EQ(Count(), 0u);
    int lines = 0;
    for (auto& l : engine::LogLines()) lines += l == "GeneratorAS: no asteroid template, nothing to spawn";
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace asteroids::testing
