// The climb and the best height at the top of the asteroid scene.
#include <gtest/gtest.h>
#include "arcade/asteroids/height_score.h"
#include "arcade/asteroids/register.h"
#include "engine/core/settings.h"
#include "support/harness.h"

namespace asteroids::testing {
namespace {

using engine::Settings;
using engine::Vec3;

class AsteroidsBest : public ::testing::Test {
 protected:
    void Open(int storedBest) {
        harness::Reset(5);
        if (storedBest > 0) Settings().SetInt(kBestKey, storedBest);
        RegisterScenes();
        ASSERT_NE(harness::Load("asteroids/Asteroids"), nullptr);
        harness::Step();
        score = harness::Find<HeightScore>();
        ASSERT_NE(score, nullptr);
        ASSERT_NE(score->player.get(), nullptr);
        startY = score->player->gameObject()->position().y;
    }
    // Puts the figure `up` units above where it started, flying, so it does not sink.
    void ClimbTo(float up) {
        PlayerAS* p = score->player.get();
        p->gameObject()->SetPosition({0, startY + up, 0});
        p->StartFly(p->gameObject()->position() + Vec3{0, 0.5f, 0});
        p->goalTr = nullptr;
        harness::Step();
    }
    HeightScore* score = nullptr;
    float startY = 0;
};

TEST_F(AsteroidsBest, ShowsTheClimbAndKeepsTheBestAboveIt) {
    Open(7);
    EXPECT_EQ(score->heightTxt->text, "HEIGHT  0 m");
    EXPECT_EQ(score->bestTxt->text, "BEST  7 m");

    ClimbTo(3.5f);  // below the stored best: shown, best untouched
    EXPECT_EQ(score->height, 3);
    EXPECT_EQ(score->heightTxt->text, "HEIGHT  3 m");
    EXPECT_EQ(Settings().GetInt(kBestKey), 7);

    ClimbTo(9.2f);  // past it: stored and shown
    EXPECT_EQ(Settings().GetInt(kBestKey), 9);
    EXPECT_EQ(score->bestTxt->text, "BEST  9 m");

    ClimbTo(2);  // sinking back lowers neither the climb nor the best
    EXPECT_EQ(score->height, 9);
    EXPECT_EQ(Settings().GetInt(kBestKey), 9);
}

TEST_F(AsteroidsBest, AFreshStoreStartsAtZeroAndAStoredBestSurvivesANewRun) {
    Open(0);
    EXPECT_EQ(score->bestTxt->text, "BEST  0 m");
    EXPECT_FALSE(Settings().HasKey(kBestKey));  // nothing written before a climb
    ClimbTo(4.1f);
    EXPECT_EQ(Settings().GetInt(kBestKey), 4);

    RegisterScenes();
    ASSERT_NE(harness::Load("asteroids/Asteroids"), nullptr);
    harness::Step();
    score = harness::Find<HeightScore>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->height, 0);
    EXPECT_EQ(score->bestTxt->text, "BEST  4 m");
}

}  // namespace
}  // namespace asteroids::testing
