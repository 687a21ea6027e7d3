// The special gems and their timed sequences.
#include <gtest/gtest.h>
#include <cmath>
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "jewel/bird.h"
#include "jewel/fade.h"
#include "jewel/layers.h"
#include "jewel_fixture.h"

namespace jewel::testing {
namespace {

using Rows = std::vector<std::string>;

TEST(BlackHoleTest, LastRingZeroScoresEightAndAddsTenToTheLevel) {
    Main* m = StartGame({.configure = [](Main& g) { g._theBlackNumberOfGemsToAspire = 0; }});
    Lay(*m, {"ABCDE", "CDEAB", "EAhCD", "BCDEA", "DEABC"});
    FinishCountdown(*m);
    TapCell(2, 2);
    harness::Step(28);  // seven waits of 0.035 s, then the refill
    EXPECT_EQ(m->_scoreTotal, 8 * m->_scoreIncrement);
    EXPECT_FLOAT_EQ(m->ScoreByLevel, 10.0f * m->_scoreIncrement);
    EXPECT_EQ(StrayGems(*m), 0);
}

TEST(BlackHoleTest, RingOneAtACornerPullsTheTilesOnTheBoard) {
    Main* m = StartGame({.configure = [](Main& g) { g._theBlackNumberOfGemsToAspire = 1; }});
    Lay(*m, {"ABCDE", "CDEAB", "EABCD", "BCDEA", "hEABC"});
    engine::Ref<engine::Object> far = m->_arrayOfShapes[2][2];
    FinishCountdown(*m);
    TapCell(0, 0);
    harness::Step(120);
    // Ring 0: 8 pulls of the centre; ring 1: up, up-right and right are on the board.
    EXPECT_EQ(m->_scoreTotal, 11 * m->_scoreIncrement);
    EXPECT_NE(far, nullptr) << "outside the rings";
    EXPECT_EQ(StrayGems(*m), 0);
}

// Tapped second, next to the first selection: the swap moves the first gem
// into the hole's cell; the hole's later steps must not push it out of the
// grid (it would stay on the board as a stray gem no tap can use).
TEST(BlackHoleTest, TappedSecondLeavesNoStrayGem) {
    Main* m = StartGame({.configure = [](Main& g) { g._theBlackNumberOfGemsToAspire = 0; }});
    Lay(*m, {"ABCDE", "CDEAB", "EAhCD", "BCDEA", "DEABC"});
    FinishCountdown(*m);
    TapCell(1, 2);
    TapCell(2, 2);
    harness::Step(120);
    EXPECT_EQ(StrayGems(*m), 0);
    EXPECT_EQ(static_cast<int>(GemObjects().size()), 25);
}

TEST(BombTest, AtAnEdgeOnlyTilesOnTheBoardCount) {
    Main* m = StartGame({.configure = [](Main& g) { g._theBombNumberOfGemsToExplode = 2; }});
    Lay(*m, {"ABCDE", "CDEAB", "EABCD", "BCDEA", "bEABC"});
    engine::Ref<engine::Object> up1 = m->_arrayOfShapes[0][1], right2 = m->_arrayOfShapes[2][0];
    engine::Ref<engine::Object> diagonal = m->_arrayOfShapes[1][1];
    FinishCountdown(*m);
    PressCell(0, 0);
    // Centre 4 (level 3), reach 1: up and right (level 1), reach 2: up and right (level 1).
    EXPECT_EQ(m->_scoreTotal, 8 * m->_scoreIncrement);
    EXPECT_FLOAT_EQ(m->ScoreByLevel, 5.0f * m->_scoreIncrement);
    Release();
    harness::Step(40);
    EXPECT_EQ(up1, nullptr);
    EXPECT_EQ(right2, nullptr);
    EXPECT_NE(diagonal, nullptr);
    EXPECT_EQ(StrayGems(*m), 0);
}

TEST(RandomizeTest, ZeroAttemptsMakesOne) {
    int swapped = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Main* m = StartGame({.seed = seed, .configure = [](Main& g) { g._theRandomizeNumberOfGems = 0; }});
        const Rows board = {"ABCDr", "CDEAB", "EABCD", "BCDEA", "DEABC"};
        Lay(*m, board);
        FinishCountdown(*m);
        PressCell(4, 4);
        Rows after = Read(*m);
        int changed = 0;
        for (size_t r = 0; r < board.size(); ++r)
            for (size_t c = 0; c < board[r].size(); ++c)
                if (!(r == 0 && c == 4) && after[r][c] != board[r][c]) ++changed;
        EXPECT_TRUE(changed == 0 || changed == 2) << "seed " << seed << ": at most one swap, " << changed;
        swapped += changed == 2;
        Release();
    }
    EXPECT_GT(swapped, 0) << "some seed draws two different gems";
}

TEST(ChangeFateTest, ClearsAndScoresTheWholeBoardWithMarvelous) {
    Main* m = StartGame({.width = 4, .height = 4});
    Lay(*m, {"ABCD", "CDAB", "ABcD", "CDAB"});
    std::vector<engine::Ref<engine::Object>> before;
    for (auto& col : m->_arrayOfShapes)
        for (auto& c : col) before.push_back(c);
    FinishCountdown(*m);
    PressCell(2, 1);
    EXPECT_EQ(m->_scoreTotal, 16 * m->_scoreIncrement);
    EXPECT_EQ(m->ListOfMessages, std::vector<std::string>{"Marvelous"});
    Release();
    for (auto& o : before) EXPECT_EQ(o, nullptr);
}

TEST(FreezeTest, ZeroRingsFreezesNothingAndRefills) {
    Main* m = StartGame({.configure = [](Main& g) { g._theFreezeNumberOfGems = 0; }});
    Lay(*m, {"ABCDE", "CDEAB", "EAzCD", "BCDEA", "DEABC"});
    FinishCountdown(*m);
    PressCell(2, 2);
    EXPECT_FALSE(BoardStill(*m)) << "refilled at once";
    for (auto& col : m->_arrayOfShapes)
        for (auto& c : col) EXPECT_NE(c->tag, "Freeze");
}

// Live clones of a template, by the name the clone carries.
std::vector<engine::Object*> Clones(const std::string& name) {
    std::vector<engine::Object*> out;
    for (auto& o : engine::World::Get().objects())
        if (o->name == name + "(Clone)" && !o->destroyPending()) out.push_back(o.get());
    return out;
}

TEST(FreezeTest, SpreadsRingByRingEachRingForItsTime) {
    Main* m = StartGame({.configure = [](Main& g) {
        g._theFreezeNumberOfGems = 2;
        g._theFreezeTimeToStay = 0.5f;
    }});
    Lay(*m, {"ABCDE", "CDEAB", "EAzCD", "BCDEA", "DEABC"});
    FinishCountdown(*m);
    // The gems of a ring are the ones in its cells when the ring starts (the
    // freeze gem's own removal lets the column above it fall at once).
    auto ring = [&](int r) {
        std::vector<engine::Ref<engine::Object>> out;
        for (auto [x, y] : {std::pair{2 - r, 2}, {2, 2 + r}, {2, 2 - r}, {2 + r, 2}})
            out.push_back(m->_arrayOfShapes[x][y]);
        return out;
    };
    auto frozen = [](const std::vector<engine::Ref<engine::Object>>& gems) {
        int n = 0;
        for (auto& g : gems) n += g && g->tag == "Freeze";
        return n;
    };
    auto at = [](float seconds) { harness::Step(static_cast<int>(std::lround(seconds * 60))); };

    std::vector<engine::Ref<engine::Object>> ring1 = ring(1);
    PressCell(2, 2);  // t = 0: the first ring freezes at once
    EXPECT_EQ(frozen(ring1), 4);
    ASSERT_EQ(Clones("FreezeTile").size(), 4u);
    const float alpha0 = MaterialColour(Clones("FreezeTile")[0]).a;
    Release();
    at(0.3f);  // t = 0.32
    std::vector<engine::Ref<engine::Object>> ring2 = ring(2);
    EXPECT_EQ(frozen(ring1), 4);
    EXPECT_EQ(frozen(ring2), 0);
    ASSERT_EQ(Clones("FreezeTile").size(), 4u);
    float alpha = MaterialColour(Clones("FreezeTile")[0]).a;
    EXPECT_LT(alpha, alpha0) << "the frost fades";
    EXPECT_GT(alpha, 0);
    at(0.3f);  // t = 0.62: the first ring has thawed, the second is frozen
    EXPECT_EQ(frozen(ring1), 0);
    EXPECT_EQ(frozen(ring2), 4);
    EXPECT_EQ(Clones("FreezeTile").size(), 4u);
    at(0.5f);  // t = 1.12: both rings done, the board refilled
    EXPECT_EQ(frozen(ring2), 0);
    EXPECT_TRUE(Clones("FreezeTile").empty());
    Settle(*m);
    for (auto& col : m->_arrayOfShapes)
        for (auto& c : col) EXPECT_NE(c->tag, "Freeze");
    EXPECT_EQ(StrayGems(*m), 0);
}

TEST(BlindnessTest, CoversTheBoardFromItsCellAndFadesAway) {
    Main* m = StartGame({.configure = [](Main& g) { g._theBlindnessTimeToStay = 1; }});
    Lay(*m, {"ABCDE", "CDEAB", "EAlCD", "BCDEA", "DEABC"});
    FinishCountdown(*m);
    PressCell(2, 2);
    EXPECT_EQ(m->_scoreTotal, m->_scoreIncrement) << "the gem itself is removed and scored";
    std::vector<engine::Object*> covers = Clones("BlindnessCover");
    ASSERT_EQ(covers.size(), 1u);
    engine::Ref<engine::Object> cover(covers[0]);
    engine::Vec3 c = cover->position();
    EXPECT_EQ(c.x, 2);
    EXPECT_EQ(c.y, 2);
    EXPECT_LT(c.z, m->_arrayOfShapes[2][2]->position().z) << "in front of the board";
    engine::Color start = MaterialColour(cover.get());
    Release();
    harness::Step(45);
    ASSERT_NE(cover, nullptr);
    EXPECT_LT(MaterialColour(cover.get()).a, start.a);
    harness::Step(20);
    EXPECT_EQ(cover, nullptr) << "gone after its time";
    EXPECT_EQ(StrayGems(*m), 0);
}

TEST(BlindnessTest, CoverGoesOverWhatTheCellHolds) {
    struct Case {
        const char* name;
        bool emptied;
        size_t covers;
    };
    const Case cases[] = {{"a placeholder left by another effect", false, 1}, {"nothing at all", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main* m = StartGame({.configure = [](Main& g) { g._theBlindnessTimeToStay = 1; }});
        Lay(*m, {"ABCDE", "CDEAB", "EA.CD", "BCDEA", "DEABC"});
        engine::Vec3 at = m->_arrayOfShapes[2][2]->position();
        if (c.emptied) m->_arrayOfShapes[2][2] = nullptr;
        m->StartSequence(m->ShowBlindness(at));
        std::vector<engine::Object*> covers = Clones("BlindnessCover");
        ASSERT_EQ(covers.size(), c.covers);
        if (c.covers) {
            EXPECT_EQ(covers[0]->position(), engine::Vec3(at.x, at.y, at.z - 1));
        }
    }
}

TEST(FlappyBirdTest, SecondBirdReplacesTheFirstAndClearsWhatItTouches) {
    Main* m = StartGame({.configure = [](Main& g) { g._theFlappyBirdStartingPosition = {2, 2, -4}; }});
    Lay(*m, {"ABfDE", "CDEAB", "EABCD", "BCDEA", "DEABC"});
    FinishCountdown(*m);
    TapCell(2, 4);
    engine::Ref<engine::Object> first = m->_currentFlappyBirdCharacter;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponent<Bird>(), nullptr);
    EXPECT_EQ(m->ListOfMessages, std::vector<std::string>{"Tap Tap Tap..."});
    ASSERT_TRUE(StepUntil([&] { return m->_scoreTotal > m->_scoreIncrement; }, 120))
        << "the bird clears the gems under it";
    m->CreateAFlappyBird({2, 6, -4});
    harness::Step();
    EXPECT_EQ(first, nullptr);
    EXPECT_NE(m->_currentFlappyBirdCharacter, nullptr);
}

TEST(TimeGemTest, ResetTimeWindsTheClockBackAndIncreaseTimeForward) {
    Main* m = StartGame({.configure = [](Main& g) {
        g._theResetimeAmount = 0.5f;
        g._theIncreasetimeAmount = 0.25f;
    }});
    Lay(*m, {"ABCDE", "CDEAB", "EAtCD", "BCDEA", "DiABC"});
    FinishCountdown(*m);
    m->timing = 1.0f;
    PressCell(2, 2);
    EXPECT_NEAR(m->timing, 0.5f + 0.001f, 1e-5);
    Release();
    Settle(*m);
    // Wound back below zero, the clock is full again: the gem's own removal
    // is a match, which raises a negative clock to 0.
    m->timing = 0.2f;
    Lay(*m, {"ABCDE", "CDEAB", "EAtCD", "BCDEA", "DiABC"});
    PressCell(2, 2);
    EXPECT_FLOAT_EQ(m->timing, 0.001f);
    Release();
    Settle(*m);
    float t1 = m->timing;
    PressCell(1, 0);
    EXPECT_NEAR(m->timing, t1 + 0.25f + 0.001f, 1e-4);
}

// A sequence left running when its board is reloaded must stop: it may not
// put gems or placeholders into the new scene, nor touch the old one. The
// reload lands on each frame of the sequences' steps in turn.
TEST(SequenceTest, EffectsStopWhenTheBoardIsReloaded) {
    for (int delay = 0; delay < 8; ++delay) {
        Main* m = StartGame({.configure = [](Main& g) {
            g._theBlackNumberOfGemsToAspire = 2;
            g._theRandomizeNumberOfGems = 3;
        }});
        Lay(*m, {"ABCDE", "CDEAB", "EAhCD", "BCDEA", "DEABr"});
        FinishCountdown(*m);
        TapCell(2, 2);
        TapCell(4, 0);  // the hole's cells hold placeholders: the board is still
        harness::Step(delay);
        engine::Scenes::ReloadActive();
        harness::Step(60);
        Main* fresh = harness::Find<Main>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(StrayGems(*fresh), 0) << "reloaded " << delay << " frames after the taps";
        EXPECT_EQ(CountOnLayer(kGemLayer), 7 * 9) << "delay " << delay;
        EXPECT_EQ(CountOnLayer(kEmptyLayer), 0) << "delay " << delay;
    }
}

}  // namespace
}  // namespace jewel::testing
