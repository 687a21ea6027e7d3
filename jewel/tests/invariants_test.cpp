// The game's invariants (what random play checks after every frame): they hold
// through the time gems and a level up, and each catches the fault it is
// written for.
#include "engine/core/invariants.h"
#include <gtest/gtest.h>
#include <functional>
#include "jewel_fixture.h"

namespace jewel::testing {
namespace {

const std::vector<std::string> kTimeGems = {"ABCDE", "CDEAB", "EAtCD", "BCDEA", "DiABC"};

class JewelInvariants : public ::testing::Test {
 protected:
    void SetUp() override {
        m = StartGame();
        ASSERT_NE(m, nullptr);
        ASSERT_GT(m->_theResetimeAmount, 0);
        Lay(*m, kTimeGems);
        FinishCountdown(*m);
        checks = engine::MakeInvariants();
        ASSERT_EQ(checks.CheckAll(), "");
    }
    // Puts the clock by hand, and starts the checks afresh from there.
    void SetClock(float timing) {
        m->timing = timing;
        checks = engine::MakeInvariants();
        ASSERT_EQ(checks.CheckAll(), "");
    }
    // Steps `frames` frames; the first invariant that fails, or "".
    std::string Play(int frames) { return harness::StepChecked(checks, frames); }

    Main* m = nullptr;
    engine::InvariantSet checks;
};

TEST_F(JewelInvariants, HoldThroughTheTimeGemsAndALevelUp) {
    // A reset-time gem tapped while the clock has more than its worth gone:
    // the gem winds it back and the same frame's tick runs on.
    SetClock(2.0f);
    PressCell(2, 2);
    ASSERT_NEAR(m->timing, 2.0f - m->_theResetimeAmount + 0.001f, 1e-4);
    EXPECT_EQ(checks.CheckAll(), "") << "a gem worth its amount, less the frame's tick";
    Release();
    EXPECT_EQ(Play(90), "");

    // Worth more than the time gone: the clock stops at full.
    Lay(*m, kTimeGems);
    SetClock(0.2f);
    PressCell(2, 2);
    ASSERT_NEAR(m->timing, 0.001f, 1e-5);
    EXPECT_EQ(checks.CheckAll(), "") << "a gem that fills the clock";
    Release();
    EXPECT_EQ(Play(90), "");

    PressCell(1, 0);
    EXPECT_EQ(checks.CheckAll(), "") << "the increase-time gem";
    Release();
    EXPECT_EQ(Play(90), "");

    SetClock(2.5f);
    m->UpdateLevel(static_cast<int32_t>(m->maxProgress) + 10);
    ASSERT_EQ(m->timing, 0.0f);
    EXPECT_EQ(checks.CheckAll(), "") << "a level up fills the clock";
    EXPECT_EQ(Play(60), "");
}

TEST_F(JewelInvariants, CatchABrokenState) {
    struct Case {
        const char* fault;
        float from;  // the elapsed time before
        std::function<void(Main&)> breakIt;
        std::string expect;  // the start of the failure, or "" for a state that holds
    };
    const float gem = m->_theResetimeAmount;
    const Case cases[] = {
        {"wound back by less than a gem", 2.0f, [](Main& g) { g.timing -= 0.3f; },
         "jewel: the clock runs on: the clock went back by"},
        {"wound back by a tick", 2.0f, [](Main& g) { g.timing -= 0.001f; },
         "jewel: the clock runs on: the clock went back by"},
        {"emptied without a level up", 2.0f, [](Main& g) { g.timing = 0; },
         "jewel: the clock runs on: the clock went back by"},
        {"wound back by a gem and a half", 2.0f, [gem](Main& g) { g.timing -= 1.5f * gem; },
         "jewel: the clock runs on: the clock went back by"},
        {"level lowered", 2.0f, [](Main& g) { g.level -= 1; }, "jewel: the clock runs on: the level fell from 2 to 1"},
        {"score lowered", 2.0f, [](Main& g) { g._scoreTotal -= 10; }, "jewel: score never falls: the score fell from"},
        {"a gem, less the frame's tick", 2.0f, [gem](Main& g) { g.timing -= gem - 0.001f; }, ""},
        {"a gem on a frame without a tick", 2.0f, [gem](Main& g) { g.timing -= gem; }, ""},
        {"the clock filled by a gem", gem / 2, [](Main& g) { g.timing = 0.001f; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        m->level = 2;
        m->_scoreTotal = 100;
        SetClock(c.from);
        c.breakIt(*m);
        std::string why = checks.CheckAll();
        if (c.expect.empty()) EXPECT_EQ(why, "");
        else EXPECT_EQ(why.rfind(c.expect, 0), 0u) << why;
    }
}

}  // namespace
}  // namespace jewel::testing
