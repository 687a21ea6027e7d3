// One way back on every screen of the puzzle, Escape the same, and the padlock of locked levels.
#include "engine/core/input.h"
#include "levels/escape_back.h"
#include "levels/tests/flow_fixture.h"
#include "levels/hint_setting.h"

namespace puzzle::testing {
namespace {

void PressEscape() {
    engine::Input::KeyDown("escape");
    harness::Step();
    engine::Input::KeyUp("escape");
    harness::Step();
}

TEST_F(FlowTest, EscapeGoesBackOneStepOnEveryScreenAndLockedLevelsShowAPadlock) {
    harness::Load("puzzle/MainMenu");
    ASSERT_TRUE(Up<MenuM3>());
    TapUI("Play");
    ASSERT_TRUE(Up<LeveSelectlManager>());
    ASSERT_TRUE(OpenWorld(0));
    LeveSelectlManager* manager = harness::Find<LeveSelectlManager>();
    ASSERT_TRUE(manager->worldNow);
    EXPECT_FALSE(World(0)->levels[0]->lockGO->activeSelf());
    for (size_t i : {1u, 2u, 50u}) EXPECT_TRUE(World(0)->levels[i]->lockGO->activeSelf()) << i;

    // The open world closes first, then the screen goes back to the menu.
    PressEscape();
    EXPECT_FALSE(manager->worldNow);
    ASSERT_TRUE(StepUntil([] { return !World(0)->op && !World(0)->busy(); }, 600));
    EXPECT_NE(engine::Scenes::Find("LevelSelect"), nullptr);
    PressEscape();
    PressEscape();  // a second press while the menu comes starts nothing more
    ASSERT_TRUE(Up<MenuM3>());
    EXPECT_EQ(engine::FindObjectsOfType<MenuM3>().size(), 1u);
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::Find("LevelSelect") == nullptr; }));

    // In the game: Escape opens the pause window and closes it again.
    TapUI("Play");
    ASSERT_TRUE(Up<LeveSelectlManager>());
    ASSERT_TRUE(OpenWorld(0));
    harness::TapWorld(World(0)->levels[0]->obj()->position());
    ASSERT_TRUE(Up<GlobalM>());
    GlobalM* g = harness::Find<GlobalM>();
    harness::Step(5);
    PressEscape();
    EXPECT_TRUE(g->pauseGO->activeSelf());
    EXPECT_TRUE(g->pause);
    PressEscape();
    EXPECT_FALSE(g->pauseGO->activeSelf());
    EXPECT_FALSE(g->pause);
    // From the end window it leads to the main menu.
    g->Lose();
    PressEscape();
    ASSERT_TRUE(Up<MenuM3>());
}

TEST_F(FlowTest, TheMenuToggleKeepsTheHintSetting) {
    harness::Load("puzzle/MainMenu");
    ASSERT_TRUE(Up<MenuM3>());
    EXPECT_TRUE(HintsOn());  // on when never set
    TapUI("Hints");
    harness::Step();
    EXPECT_FALSE(HintsOn());
    EXPECT_EQ(engine::Settings().GetInt(kHintsKey, -1), 0);
    auto* toggle = harness::Find<HintToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->icon->sprite.name, "hintsOff");
    TapUI("Hints");
    harness::Step();
    EXPECT_TRUE(HintsOn());
    EXPECT_EQ(toggle->icon->sprite.name, "hintsOn");
}

}  // namespace
}  // namespace puzzle::testing
