// From the title to the end board and back, by taps as a player makes them.
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/render/text.h"
#include "jewel/count_down_step.h"
#include "jewel/fade.h"
#include "jewel/main_menu.h"
#include "jewel/register.h"
#include "jewel_fixture.h"

namespace jewel::testing {
namespace {

MainMenu* OpenTitle() {
    jewel::RegisterScenes();
    harness::Load("jewel/MainMenu");
    return harness::Find<MainMenu>();
}

TEST(TitleTest, ResetsTheTimeScaleAndShowsTheBests) {
    harness::Reset(3);
    engine::Settings().SetInt("HighScore", 1234);
    engine::Settings().SetInt("HighLevel", 5);
    engine::Time::setTimeScale(0);  // as a game left from its pause menu leaves it
    MainMenu* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(TextOf(title->_BestScore.get()), "1234");
    EXPECT_EQ(TextOf(title->_BestLevel.get()), "5");
    engine::Vec3 logo = title->_Logo->localScale();
    harness::Step(120);
    EXPECT_NE(title->_Logo->localScale(), logo) << "the logo pulses";
}

TEST(TitleTest, EmptyStoreShowsZerosAndPressesOffTheButtonDoNothing) {
    harness::Reset(3);
    MainMenu* title = OpenTitle();
    EXPECT_EQ(TextOf(title->_BestScore.get()), "0");
    EXPECT_EQ(TextOf(title->_BestLevel.get()), "0");
    harness::TapWorld({3, 5, 0});
    harness::Tap({5, 5});
    EXPECT_EQ(engine::Scenes::Active()->fullName(), "jewel/MainMenu");
}

// The title's one way back, "All games", leaves the game: started on its
// own, the program quits (from the hub it goes back there: app/tests/hub_entry_test.cpp).
TEST(TitleTest, AllGamesLeavesTheGame) {
    harness::Reset(3);
    MainMenu* title = OpenTitle();
    ASSERT_TRUE(title->_BackButton);
    EXPECT_FALSE(engine::Scenes::QuitRequested());
    harness::TapWorld(title->_BackButton->position());
    EXPECT_TRUE(engine::Scenes::QuitRequested());
}

TEST(FlowTest, TitleToEndBoardAndBack) {
    harness::Reset(5);
    MainMenu* title = OpenTitle();
    harness::TapWorld(title->_PlayButton->position());
    ASSERT_EQ(engine::Scenes::Active()->fullName(), "jewel/Rush");
    Main* m = harness::Find<Main>();
    ASSERT_NE(m, nullptr);
    harness::Step();
    harness::Tap({360, 640});  // dismiss the tutorial card
    FinishCountdown(*m);
    Settle(*m);

    // Pause, then leave for the title from the pause menu: time stands still
    // there, and the title starts it again.
    harness::TapWorld(m->_PauseButton->position());
    harness::Step(60);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    harness::TapWorld(m->_MenuButton->position());
    ASSERT_EQ(engine::Scenes::Active()->fullName(), "jewel/MainMenu") << "the jewel title, not the puzzle's menu";
    EXPECT_EQ(engine::Time::timeScale(), 1);

    title = harness::Find<MainMenu>();
    harness::TapWorld(title->_PlayButton->position());
    m = harness::Find<Main>();
    harness::Step();
    FinishCountdown(*m);  // no card the second time
    m->_scoreTotal = 420;
    m->timing = 1.0f / m->_timerCoef - 0.002f;  // two frames before time is up
    harness::Step(3);
    ASSERT_TRUE(m->isEnded);
    harness::Step(150);
    EXPECT_NEAR(m->_ReloadButton->position().y, 1.7f, 1e-3);
    const int best = m->_scoreTotal;  // 420 and whatever the first cascades scored
    EXPECT_GE(best, 420);
    EXPECT_EQ(engine::Settings().GetInt("HighScore"), best);

    harness::TapWorld(m->_ReloadButton->position());
    Main* again = harness::Find<Main>();
    ASSERT_NE(again, nullptr);
    harness::Step();
    EXPECT_EQ(again->_scoreTotal, 0) << "a new game";
    FinishCountdown(*again);
    again->timing = 1.0f / again->_timerCoef;
    harness::Step(150);
    harness::TapWorld(again->_MenuButton->position());
    title = harness::Find<MainMenu>();
    harness::Step();
    EXPECT_EQ(TextOf(title->_BestScore.get()), std::to_string(engine::Settings().GetInt("HighScore")));
    EXPECT_GE(engine::Settings().GetInt("HighScore"), best);
}

// Each countdown text grows and fades for longer than the next one waits:
// the newest one is the only one drawn, and all four are seen in turn.
TEST(CountDownTest, OneTextAtATime) {
    Main* m = StartGame();
    ASSERT_NE(m, nullptr);
    std::vector<std::string> seen;
    for (int f = 0; f < 240 && m->isCountingDown; ++f) {
        int drawn = 0;
        for (CountDownStep* step : engine::FindObjectsOfType<CountDownStep>()) {
            auto* t = step->GetComponent<engine::TextLabel>();
            if (!t || !t->enabled() || step->gameObject()->destroyPending()) continue;
            ++drawn;
            if (seen.empty() || seen.back() != t->text) seen.push_back(t->text);
        }
        EXPECT_LE(drawn, 1) << "frame " << f;
        harness::Step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "Go!"}));
}

}  // namespace
}  // namespace jewel::testing
