// The game's invariants (what random play checks after every frame): they hold
// through a climb of hops, and each catches the fault it is written for.
#include <gtest/gtest.h>
#include <functional>
#include "arcade/asteroids/asteroid_as.h"
#include "arcade/asteroids/generator_as.h"
#include "arcade/asteroids/height_score.h"
#include "arcade/asteroids/player_as.h"
#include "arcade/asteroids/register.h"
#include "arcade/asteroids/scene_asteroids.h"
#include "engine/core/invariants.h"
#include "engine/core/settings.h"
#include "support/harness.h"

namespace asteroids::testing {
namespace {

using engine::Object;
using engine::Vec3;

class AsteroidsInvariants : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset(7);
        RegisterScenes();
        ASSERT_NE(harness::Load("asteroids/Asteroids"), nullptr);
        player = harness::Find<PlayerAS>();
        ASSERT_NE(player, nullptr);
        // Made afresh with each scene, so the checks start with no heights remembered from an
        // earlier run.
        checks = engine::MakeInvariants();
    }
    // Steps `frames` frames; the first invariant that fails, or "".
    std::string Play(int frames) { return harness::StepChecked(checks, frames); }
    // Hops to the nearest asteroid well above the figure; false when there is none.
    bool Hop() {
        Object* next = nullptr;
        float me = player->gameObject()->position().y;
        for (AsteroidAS* a : engine::FindObjectsOfType<AsteroidAS>()) {
            Vec3 p = a->gameObject()->position();
            // Takes the lowest asteroid more than 1 unit up. With the figure at 2 and asteroids at
            // 2.8, 3.5 and 5, it picks the one at 3.5.
            if (p.y > me + 1 && (!next || p.y < next->position().y)) next = a->gameObject();
        }
        if (!next) return false;
        harness::TapWorld(next->position());
        return true;
    }

    PlayerAS* player = nullptr;
    engine::InvariantSet checks;
};

// Ten hops of 45 frames each, then ten seconds without a tap. The next hop is chosen from wherever
// the figure is by then, landed or still in flight.
TEST_F(AsteroidsInvariants, HoldThroughAClimbAndASinkingSpell) {
    for (int hop = 0; hop < 10; ++hop) {
        SCOPED_TRACE(hop);
        ASSERT_TRUE(Hop());
        ASSERT_EQ(checks.CheckAll(), "");
        ASSERT_EQ(Play(45), "");
    }
    auto* score = harness::Find<HeightScore>();
    // Shows that the hops really gained height; otherwise the invariants could have held just
    // because nothing moved.
    EXPECT_GT(score->height, 5);
    EXPECT_EQ(Play(60 * 10), "") << "sinking out of the view";
}

// Each case reaches a healthy state, breaks one thing by hand and expects the matching invariant
// to name it. The lambdas capture nothing and look their objects up when called, because the scene
// is loaded again for every case.
TEST_F(AsteroidsInvariants, CatchABrokenState) {
    struct Case {
        const char* fault;
        std::function<void()> breakIt;
        std::string expect;
    };
    const Case cases[] = {
        {"camera lowered",
         [] {
             harness::Find<PlayerAS>()->eye->gameObject()->Translate({0, -0.5f, 0});
         },
         "asteroids: the camera climbs: the camera came down from"},
        {"figure above the camera",
         [] {
             // No frame runs between this move and the check, so the camera gets no chance to
             // follow the figure up.
             harness::Find<PlayerAS>()->gameObject()->Translate({0, 9, 0});
         },
         "asteroids: the camera climbs: the figure at"},
        {"climb lowered", [] { harness::Find<HeightScore>()->height -= 1; },
         "asteroids: the climb never falls: the climb fell from"},
        {"best not stored", [] { engine::Settings().SetInt(kBestKey, harness::Find<HeightScore>()->best + 5); },
         "asteroids: the climb never falls: the best shown is"},
        {"asteroid off to the side",
         [] {
             harness::Find<AsteroidAS>()->gameObject()->Translate({6, 0, 0});
         },
         "asteroids: asteroids in the field: an asteroid at x"},
        {"asteroid left below the view",
         [] {
             harness::Find<AsteroidAS>()->gameObject()->Translate({0, -20, 0});
         },
         "asteroids: asteroids in the field: an asteroid"},
        {"stored best lowered", [] { engine::Settings().SetInt(kBestKey, 0); },
         "asteroids: stored best never falls: stored AsteroidsBest fell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Reloads the scene and the checks, so that the damage of one case cannot set off the
        // next.
        SetUp();
        ASSERT_TRUE(Hop());
        // The clean run also gives the checks earlier values to compare with; a fall can only be
        // seen against a previous height or best.
        ASSERT_EQ(Play(200), "");
        // The last case stores a best of 0, which is a fall only if the best was above 0 before.
        ASSERT_GT(harness::Find<HeightScore>()->best, 0);
        c.breakIt();
        // rfind with start 0 can match only at the beginning, so this tests that the message
        // starts with the expected text; the numbers that follow are left open.
        EXPECT_EQ(checks.CheckAll().rfind(c.expect, 0), 0u) << checks.CheckAll();
    }
}

}  // namespace
}  // namespace asteroids::testing
