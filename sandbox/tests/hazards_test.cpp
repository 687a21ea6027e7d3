// Damage zones and moving platforms.
#include "sandbox/damage_source.h"
#include "sandbox/moving_platform.h"
#include "world_fixture.h"

namespace sandbox::testing {
namespace {

using engine::Vec3;

// Teleporting for a single frame lets the entry blow land before h0 is read, so the next 60
// frames, one second, measure the repeated blows alone. The tolerance of 1 covers a blow that
// falls just inside or outside that second.
TEST_F(World, LavaHurtsTenASecondUntilTheCharacterLeaves) {
    auto* lava = Named<DamageSource>("Lava");
    ASSERT_NE(lava, nullptr);
    Teleport(lava->gameObject()->position(), 1);
    EXPECT_LT(player->Health, 100) << "the first blow lands on entry";
    int h0 = player->Health;
    harness::Step(60);
    EXPECT_NEAR(h0 - player->Health, 10, 1);
    Teleport({0, 0, 0});
    int h1 = player->Health;
    harness::Step(60);
    EXPECT_EQ(player->Health, h1);
    EXPECT_FALSE(lava->_isCausingDamage);
}

TEST_F(World, LavaStopsAtDeath) {
    auto* lava = Named<DamageSource>("Lava");
    player->Health = 3;
    // At ten points a second the last 3 are gone well within these 60 frames. The character stays
    // inside the zone for the rest, so the cleared flag comes from its death and not from leaving.
    Teleport(lava->gameObject()->position(), 60);
    EXPECT_EQ(player->Health, 0);
    EXPECT_FALSE(lava->_isCausingDamage);
}

TEST_F(World, SpikesHurtOncePerEntry) {
    auto* spikes = Named<DamageSource>("Spikes");
    ASSERT_NE(spikes, nullptr);
    ASSERT_FALSE(spikes->Repeating);
    Teleport(spikes->gameObject()->position(), 60);
    EXPECT_EQ(player->Health, 90);
    // The two frames spent away from the spikes make the next teleport count as a new entry: 100
    // to 90 on the first, 90 to 80 on the second, however long each stay lasts.
    Teleport({0, 0, 0});
    Teleport(spikes->gameObject()->position(), 60);
    EXPECT_EQ(player->Health, 80);
}

TEST_F(World, APlatformAtAWaypointMovesOnToTheNextOne) {
    auto* ferry = Named<MovingPlatform>("Ferry");
    ASSERT_NE(ferry, nullptr);
    // Loading ran its first frame at waypoint 0, so it heads for waypoint 1.
    EXPECT_EQ(ferry->mCurrentIndex, 1);
    Vec3 a = ferry->Positions[0]->position(), b = ferry->Positions[1]->position();
    // Waypoint 1 is the current target, so arriving there must advance the index, which wraps from
    // 1 back to 0.
    ferry->gameObject()->SetPosition(b);
    harness::Step();
    EXPECT_EQ(ferry->mCurrentIndex, 0);
    EXPECT_EQ(ferry->GetCurrentTarget(), a);
    harness::Step(60);
    EXPECT_NEAR(Vec3::Distance(ferry->gameObject()->position(), b), 1.5f, 0.1f) << "Speed 1.5 toward a";
}

TEST_F(World, APlatformWithoutWaypointsStaysPut) {
    auto* ferry = Named<MovingPlatform>("Ferry");
    ferry->Positions.clear();
    Vec3 at = ferry->gameObject()->position();
    harness::Step(30);
    EXPECT_EQ(ferry->gameObject()->position(), at);
    EXPECT_EQ(ferry->GetCurrentTarget(), at);
}

TEST_F(World, TheCharacterRidesAPlatformItStandsOn) {
    auto* ferry = Named<MovingPlatform>("Ferry");
    ferry->mCurrentIndex = 1;
    ferry->gameObject()->SetPosition(ferry->Positions[0]->position());
    harness::Step();
    // The deck lies 0.25 above the ferry's origin. Starting 0.1 over it makes the character land,
    // and the landing is what has to register it as the rider.
    Vec3 top = ferry->gameObject()->position() + Vec3{0, 0.25f, 0};
    Teleport(top + Vec3{0, 0.1f, 0}, 45);
    ASSERT_EQ(ferry->mPlayer.get(), player);
    Vec3 offset = me()->position() - ferry->gameObject()->position();
    harness::Step(120);
    Vec3 now = me()->position() - ferry->gameObject()->position();
    EXPECT_LT(Vec3::Distance(offset, now), 0.15f) << "carried along";
    // The ferry must really have travelled, or the steady offset above would also hold for two
    // things standing still.
    EXPECT_GT(ferry->gameObject()->position().z, ferry->Positions[0]->position().z + 2);
    // It can jump off the moving platform (counts as on the ground).
    player->_characterController->Move({0, 0, 0});
    engine::Input::KeyDown("space");
    harness::Step(8);
    engine::Input::KeyUp("space");
    // Measured from the ferry's origin, 0.6 is 0.35 above the deck at 0.25, out of reach for a
    // character that is merely standing.
    EXPECT_GT(me()->position().y, ferry->gameObject()->position().y + 0.6f);
}

TEST_F(World, WalkingIntoAPlatformFromTheSideDoesNotRide) {
    auto* ferry = Named<MovingPlatform>("Ferry");
    ferry->Positions.clear();  // hold it still
    Vec3 p = ferry->gameObject()->position();
    // Starts on the ground 2.5 units to the ferry's -x side, so that walking toward +x runs into
    // its edge.
    Teleport({p.x - 2.5f, 0, p.z});
    engine::Input::SetAxis("Horizontal", 1);
    harness::Step(40);
    engine::Input::ClearAxis("Horizontal");
    EXPECT_EQ(ferry->mPlayer.get(), nullptr);
    EXPECT_LT(me()->position().y, 0.1f);
}

}  // namespace
}  // namespace sandbox::testing
