// Progress on the level select screen: best-of saving, the unlock rule, the
// worlds' star averages, the button-by-button runs and the scroll range.
#include <cmath>
#include "engine/core/settings.h"
#include "levels/tests/world_fixture.h"

namespace puzzle::testing {
namespace {

// Tests that loop over cases call Reset again themselves, as progress stored for one case would
// otherwise unlock levels or add stars in the next.
class ProgressTest : public ::testing::Test {
 protected:
    void SetUp() override { harness::Reset(3); }
    void TearDown() override { harness::Reset(); }
};

TEST_F(ProgressTest, SaveLevelKeepsTheBestOfEverything) {
    struct Call {
        bool win;
        int stars, score;
    };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        int win, stars, score;
    };
    const std::vector<Case> cases{
        {"a loss stores stars and score but no win", {{false, 1, 900}}, 0, 1, 900},
        {"a win", {{true, 2, 4100}}, 1, 2, 4100},
        {"a later loss with more stars keeps the win", {{true, 1, 3000}, {false, 2, 2500}}, 1, 2, 3000},
        {"nothing is lowered", {{true, 3, 5000}, {true, 1, 100}, {false, 0, 0}}, 1, 3, 5000},
        {"no stars store none", {{false, 0, 0}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings().DeleteAll();
        // The calls run in order against one level, and win, stars and score are kept at their
        // best independently. A win with 1 star and 3000 followed by a loss with 2 stars and 2500
        // ends as won, 2 stars, 3000.
        for (const Call& k : c.calls) LeveSelectlManager::SaveLevel(7, k.win, k.stars, k.score);
        EXPECT_EQ(engine::Settings().GetInt("Win7"), c.win);
        EXPECT_EQ(engine::Settings().GetInt("Stars7"), c.stars);
        EXPECT_EQ(engine::Settings().GetInt("Score7"), c.score);
        // Saving level 7 writes no win for level 8; the next level is unlocked by looking at the
        // win of the one before it.
        EXPECT_FALSE(engine::Settings().HasKey("Win8"));
    }
}

TEST_F(ProgressTest, WinningALevelUnlocksTheNextOneAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<int> won;
        // Level 1 is playable from the start, and a later one needs the win of the level just
        // before it. A level's own win does not count: with level 3 won alone, level 4 is playable
        // but level 3 itself is not.
        std::vector<bool> playable;  // levels 1 to 5
    };
    const std::vector<Case> cases{
        {"no progress", {}, {true, false, false, false, false}},
        {"level 1 won", {1}, {true, true, false, false, false}},
        {"levels 1 and 2 won", {1, 2}, {true, true, true, false, false}},
        {"level 3 won alone", {3}, {true, false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Reset(3);
        for (int n : c.won) LeveSelectlManager::SaveLevel(n, true, 1, 100);
        Worlds w = MakeWorlds({5});
        for (auto& b : w.groups[0]->levels) b->gameObject()->SetActive(true);
        harness::Step();
        for (int i = 0; i < 5; ++i) {
            LevelStart* b = w.groups[0]->levels[static_cast<size_t>(i)].get();
            EXPECT_EQ(!b->disabled, c.playable[static_cast<size_t>(i)]) << "level " << i + 1;
        }
    }
}

TEST_F(ProgressTest, ALockedButtonIgnoresTapsButNotAPendingStart) {
    Worlds w = MakeWorlds({3});
    LevelStart* locked = w.groups[0]->levels[2].get();
    locked->gameObject()->SetActive(true);
    harness::Step();
    ASSERT_TRUE(locked->disabled);
    // The 5 marks a pending start. An ordinary tap on the locked button must leave it alone, while
    // ClickMe(true) goes through in spite of the lock and sets it back to -1.
    LeveSelectlManager::loadOnStart = 5;
    locked->ClickMe(false);
    EXPECT_EQ(LeveSelectlManager::loadOnStart, 5);  // nothing started
    locked->ClickMe(true);
    EXPECT_EQ(LeveSelectlManager::loadOnStart, -1);
}

TEST_F(ProgressTest, ButtonsShowTheirBestStars) {
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        harness::Reset(3);
        if (stars > 0) engine::Settings().SetInt("Stars1", stars);
        Worlds w = MakeWorlds({1});
        LevelStart* b = w.groups[0]->levels[0].get();
        for (int i = 0; i < 3; ++i) {
            b->starts[static_cast<size_t>(i)] = engine::CreateObject("Star", b->gameObject());
        }
        b->gameObject()->SetActive(true);
        harness::Step();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b->starts[static_cast<size_t>(i)]->activeSelf(), stars > i);
    }
}

TEST_F(ProgressTest, AWorldShowsTheRoundedUpAverageOfItsStars) {
    struct Case {
        const char* name;
        std::vector<int> stars;  // stored per button
        // The average is rounded up after the stored values are held to 0 to 3. Stars 3, 3 and 2
        // make 8 over three buttons, 2.67, so 3 marks; a negative and a huge value count as 0 and
        // 3, 1.5, so 2 marks.
        int marks;
    };
    const std::vector<Case> cases{
        {"3, 3 and 2 of three", {3, 3, 2}, 3},
        {"1 star on one button of ten", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"no stars", {0, 0, 0, 0}, 0},
        {"all three everywhere", {3, 3}, 3},
        {"2 and 1", {2, 1}, 2},
        // A damaged store: a value beyond 3 counts as 3, a negative one as 0, and the sum cannot overflow.
        {"huge values", {2147483647, 2147483647, 2147483647}, 3},
        {"negative and huge", {-2147483647, 2147483647}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Reset(3);
        for (size_t i = 0; i < c.stars.size(); ++i)
            if (c.stars[i] != 0) engine::Settings().SetInt("Stars" + std::to_string(i + 1), c.stars[i]);
        Worlds w = MakeWorlds({static_cast<int>(c.stars.size())});
        WorldSelectM3* g = w.groups[0];
        for (auto& s : g->stars) s = engine::CreateObject("Mark", g->gameObject());
        harness::Step();
        EXPECT_EQ(g->kstars, c.marks);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g->stars[static_cast<size_t>(i)]->activeSelf(), c.marks > i);
    }
    harness::Reset(3);
    // A world without buttons has nothing to divide by and must still come out at 0.
    Worlds empty = MakeWorlds({0});
    harness::Step();
    EXPECT_EQ(empty.groups[0]->kstars, 0);
}

// The frames, counted from the tap, at which the number of shown buttons changed, with the new count.
struct Change {
    int frame;
    int shown;
};
// Runs the given number of frames and adds one entry for a frame in which the count differs from
// the frame before. The count at the call is the starting point, so buttons hidden in the tap
// itself are not reported, and several buttons changed in one frame make a single entry.
std::vector<Change> Watch(WorldSelectM3* w, int frames) {
    std::vector<Change> out;
    int last = Shown(w);
    for (int f = 1; f <= frames; ++f) {
        harness::Step();
        int now = Shown(w);
        if (now != last) out.push_back({f, now});
        last = now;
    }
    return out;
}

TEST_F(ProgressTest, OpeningAndClosingRevealButtonsStepByStep) {
    struct Case {
        const char* name;
        int buttons;
        bool open;
        std::vector<int> firstCounts;  // shown after each of the first changes
        // The number of changes after the tap. Opening 100 shows 26 buttons singly and the other
        // 74 in one step, so 27; closing 100 starts from the 26 left after the tap, so 26.
        size_t steps;
        int lastCount;
    };
    // openWait = closeWait = 0.1 s at 60 frames a second: a step every 6 frames after the 0.5 s start.
    const std::vector<Case> cases{
        {"open 10", 10, true, {1, 2, 3}, 10, 10},
        {"open 100", 100, true, {1, 2, 3}, 27, 100},
        {"close 10", 10, false, {9, 8, 7}, 10, 0},
        {"close 100", 100, false, {25, 24, 23}, 26, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Reset(3);
        Worlds w = MakeWorlds({c.buttons});
        WorldSelectM3* g = w.groups[0];
        g->openWait = g->closeWait = 0.1f;
        harness::Step();
        // To test closing, the world is put into its open state by hand, with its buttons shown
        // and op set, so that the tap below closes it.
        if (!c.open) {
            for (auto& b : g->levels) b->gameObject()->SetActive(true);
            g->op = true;
        }
        g->Click();
        // A close hides the buttons from position 26 on at once, in the tap.
        EXPECT_EQ(Shown(g), c.open ? 0 : std::min(c.buttons, 26));
        std::vector<Change> changes = Watch(g, 60 * 30);
        ASSERT_EQ(changes.size(), c.steps);
        for (size_t i = 0; i < c.firstCounts.size(); ++i) EXPECT_EQ(changes[i].shown, c.firstCounts[i]);
        EXPECT_EQ(changes.back().shown, c.lastCount);
        if (c.open) {
            EXPECT_GE(changes[0].frame, 30);  // the half-second start
            EXPECT_EQ(changes[1].frame - changes[0].frame, 6);
            if (c.buttons == 100) {
                EXPECT_EQ(changes[26].shown - changes[25].shown, 74);  // 26 to 99 at once
            }
        }
        EXPECT_EQ(g->op, c.open);
        EXPECT_FALSE(g->act);
    }
}

TEST_F(ProgressTest, TappingAClosedWorldClosesTheOpenOneFirstAndEveryWorldGoesHome) {
    Worlds w = MakeWorlds({4, 4, 4});
    for (WorldSelectM3* g : w.groups) g->openWait = g->closeWait = 0.05f;
    harness::Step();
    WorldSelectM3 *a = w.groups[0], *b = w.groups[1], *c = w.groups[2];
    for (WorldSelectM3* g : w.groups) EXPECT_EQ(g->worlds.size() >= 3, true);
    a->Click();
    harness::Step(240);
    ASSERT_TRUE(a->op);
    EXPECT_EQ(w.manager->worldNow.get(), a);
    EXPECT_NEAR(a->gameObject()->position().y, w.manager->pointStart.y, 1e-4f);
    EXPECT_LT(b->gameObject()->position().x, -4.9f);  // moved aside

    // Tapping b: a closes first (its close clears the manager's choice at once).
    b->Click();
    EXPECT_TRUE(a->busy());
    EXPECT_EQ(w.manager->worldNow.get(), nullptr);
    // A tap on a world while it runs does nothing more.
    a->Click();
    b->Click();
    bool bOpenedWhileAOpen = false;
    // Waits at most 600 frames for b to open and looks after each one for an overlap, where b is
    // already running while a still counts as open.
    for (int i = 0; i < 600 && !b->op; ++i) {
        harness::Step();
        if (b->act && a->op) bOpenedWhileAOpen = true;
    }
    EXPECT_FALSE(bOpenedWhileAOpen);
    ASSERT_TRUE(b->op);
    EXPECT_FALSE(a->op);
    // So the back control does nothing now.
    EXPECT_EQ(w.manager->worldNow.get(), nullptr);
    // worldNow is null although b is open, so ClickBack has no world to close and b must still be
    // open 60 frames later.
    w.manager->ClickBack();
    harness::Step(60);
    EXPECT_TRUE(b->op);

    // Closing by a tap: every world heads home.
    b->Click();
    harness::Step(600);
    EXPECT_FALSE(b->op);
    for (WorldSelectM3* g : {a, b, c})
        EXPECT_NEAR(engine::Vec3::Distance(g->gameObject()->position(), g->startPos), 0, 1e-4f);
}

TEST_F(ProgressTest, TheCameraGoalStaysInItsRange) {
    Worlds w = MakeWorlds({100, 10});
    harness::Step();
    LeveSelectlManager* m = w.manager;
    const float top = m->pointCamStart.y;
    EXPECT_FLOAT_EQ(m->ymin, top - 2);
    m->offCamY = 3;
    m->SetNewWorld(w.groups[0]);
    // Choosing the world of 100 buttons lowers the bottom of the range to 34 below the start, and
    // offCamY takes 3 off that, leaving 31.
    EXPECT_FLOAT_EQ(m->ymin, top - 34 + 3);
    m->offCamY = 50;  // never above the start
    // An offset of 50 would lift the bottom above the start for this smaller world, so ymin stops
    // at the start and the range shrinks to a single height.
    m->SetNewWorld(w.groups[1]);
    EXPECT_FLOAT_EQ(m->ymin, top);
    m->SetNewWorldNot();
    m->goalCam.y = top - 100;
    // The high speed lets the camera reach its limit within two frames, so its position shows the
    // range at work: a goal 100 below ends 2 below the start, and one 100 above ends at the start.
    m->speedLine = 1000;
    harness::Step(2);
    EXPECT_NEAR(m->eye->gameObject()->position().y, top - 2, 1e-4f);
    m->goalCam.y = top + 100;
    harness::Step(2);
    EXPECT_NEAR(m->eye->gameObject()->position().y, top, 1e-4f);
}

TEST_F(ProgressTest, AMovedTouchOrADraggedMouseDoesNotTapButAMouseClickDoes) {
    Worlds w = MakeWorlds({3});
    harness::Step();
    WorldSelectM3* g = w.groups[0];
    engine::Vec2 at = harness::ScreenOf(g->gameObject()->position());
    // The touch begins on the world but moves 40 up before it lifts, so it counts as scrolling.
    harness::Swipe(at, at + engine::Vec2{0, 40}, 3);
    harness::Step();
    EXPECT_FALSE(g->busy());
    EXPECT_EQ(w.manager->worldNow.get(), nullptr);
    // A mouse dragged with its button held scrolls, and its release is no tap.
    const float goal = w.manager->goalCam.y;
    engine::Input::PointerMove(at);
    engine::Input::ButtonDown(0);
    harness::Step();
    for (int i = 1; i <= 4; ++i) {
        engine::Input::PointerMove(at + engine::Vec2{0, 15.0f * static_cast<float>(i)});
        harness::Step();
    }
    engine::Input::ButtonUp(0);
    harness::Step();
    harness::Step(3);
    EXPECT_LT(w.manager->goalCam.y, goal);  // dragged up: the camera goal sinks
    EXPECT_FALSE(g->busy());
    // The click lands on the spot where the swipe and the drag began, so it proves that the spot
    // hits the world and that movement was what kept those two from being taps.
    harness::Click(at);
    EXPECT_TRUE(g->busy());
    EXPECT_EQ(w.manager->worldNow.get(), g);
}

}  // namespace
}  // namespace puzzle::testing
