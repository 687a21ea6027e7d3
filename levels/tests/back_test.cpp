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

    // In the game: Escape closes an open window; with none open, it and the
    // top band's Back leave a level not yet begun for the main menu.
    auto startLevel = [] {
        TapUI("Play");
        if (!Up<LeveSelectlManager>() || !OpenWorld(0)) return static_cast<GlobalM*>(nullptr);
        harness::TapWorld(World(0)->levels[0]->gameObject()->position());
        if (!Up<GlobalM>()) return static_cast<GlobalM*>(nullptr);
        harness::Step(5);
        return harness::Find<GlobalM>();
    };
    GlobalM* g = startLevel();
    ASSERT_NE(g, nullptr);
    g->PauseOpen();
    PressEscape();
    EXPECT_FALSE(g->pauseGO->activeSelf());
    EXPECT_FALSE(g->pause);
    g->MonetizationOpen();
    PressEscape();
    EXPECT_FALSE(g->monetGO->activeSelf());
    EXPECT_NE(harness::Find<GlobalM>(), nullptr) << "closing a window stays in the level";
    TapUI("Top/Back");
    ASSERT_TRUE(Up<MenuM3>());

    g = startLevel();
    ASSERT_NE(g, nullptr);
    PressEscape();
    ASSERT_TRUE(Up<MenuM3>());

    // A level under way asks first: Back opens the pause window, a second
    // Back resumes, and the window's Menu leaves.
    g = startLevel();
    ASSERT_NE(g, nullptr);
    g->moves = g->movesStart - 1;
    TapUI("Top/Back");
    harness::Step();
    EXPECT_TRUE(g->pauseGO->activeSelf());
    EXPECT_NE(harness::Find<GlobalM>(), nullptr) << "a level under way is not left by one tap";
    PressEscape();
    EXPECT_FALSE(g->pauseGO->activeSelf());
    EXPECT_NE(harness::Find<GlobalM>(), nullptr);
    g->PauseOpen();
    g->ClickMenu();
    ASSERT_TRUE(Up<MenuM3>());

    // From the end window it leads to the main menu too.
    g = startLevel();
    ASSERT_NE(g, nullptr);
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

// The pause window switches the same setting, and the board's hint follows it.
TEST_F(FlowTest, ThePauseWindowSwitchesTheHintsToo) {
    harness::Load("puzzle/MainMenu");
    ASSERT_TRUE(Up<MenuM3>());
    TapUI("Play");
    ASSERT_TRUE(Up<LeveSelectlManager>());
    ASSERT_TRUE(OpenWorld(0));
    harness::TapWorld(World(0)->levels[0]->gameObject()->position());
    ASSERT_TRUE(Up<GlobalM>());
    GlobalM* g = harness::Find<GlobalM>();
    harness::Step(5);
    g->PauseOpen();
    harness::Step();
    auto* toggle = g->pauseGO->GetComponent<HintToggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->icon->sprite.name, "hintsOn");
    TapUI("PauseWindow/HintsButton");
    harness::Step();
    EXPECT_FALSE(HintsOn());
    EXPECT_EQ(toggle->icon->sprite.name, "hintsOff");
    TapUI("PauseWindow/HintsButton");
    harness::Step();
    EXPECT_TRUE(HintsOn());
    EXPECT_EQ(engine::Settings().GetInt(kHintsKey, -1), 1);
}

}  // namespace
}  // namespace puzzle::testing
