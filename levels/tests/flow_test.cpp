// The scene flow between the main menu, the level select screen and the game.
#include <algorithm>
#include "levels/level_handoff.h"
#include "levels/tests/flow_fixture.h"

namespace puzzle::testing {
namespace {

// Walks the real scenes from menu to level select to game and back, checking after each switch
// which scenes are loaded, what is left in the scratch scene and which preloaded scene is held
// back. Other tests cover the curtain, levels started through a pending request, and two worlds
// tapped almost together. A new screen can be up before the old one has gone, so the tests wait
// for the two separately. Loader, pending level and level taker are static state shared by all
// scenes, which is why their values are checked or put back.
bool NoneNamed(const std::vector<std::string>& roots, const std::string& prefix) {
    // Searching backwards from index 0 can only match at the very start, so "World1(Clone)"
    // matches "World". An empty list passes, also when there is no scratch scene at all.
    for (const std::string& r : roots)
        if (r.rfind(prefix, 0) == 0) return false;
    return true;
}

TEST_F(FlowTest, MenuToLevelSelectToGameAndBackKeepsOneScreenAndAWipedScratchScene) {
    harness::Load("puzzle/MainMenu");
    ASSERT_TRUE(Up<MenuM3>());
    EXPECT_EQ(Screens(), (std::vector<std::string>{"MainMenu", "Empty"}));
    EXPECT_EQ(engine::Scenes::Active()->name, "Empty");
    ASSERT_NE(LoadManager::async2, nullptr);
    EXPECT_FALSE(LoadManager::async2->allowSceneActivation);  // held back

    TapUI("Play");
    ASSERT_TRUE(Up<LeveSelectlManager>());
    // The menu may still be unloading when the level select has run its first frame, so its
    // departure is awaited before the scene list is compared.
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::Find("MainMenu") == nullptr; }));
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Empty", "LevelSelect"}));
    ASSERT_NE(LoadManager::async, nullptr);
    EXPECT_FALSE(LoadManager::async->allowSceneActivation);  // the game waits, held back

    ASSERT_TRUE(OpenWorld(0));
    ASSERT_EQ(World(0)->levels.size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        ASSERT_EQ(World(0)->levels[i]->numLvl, static_cast<int>(i) + 1);
        ASSERT_EQ(World(0)->levels[i]->level.levelGame, static_cast<int>(i) + 1);
    }
    LevelStart* first = World(0)->levels[0].get();
    ASSERT_FALSE(first->disabled);
    // Level 2 is locked because nothing has been won since the settings were reset.
    EXPECT_TRUE(World(0)->levels[1]->disabled);
    harness::TapWorld(first->gameObject()->position());
    ASSERT_TRUE(Up<GlobalM>());
    EXPECT_EQ(GlobalM::lvl, 1);
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::Find("LevelSelect") == nullptr; }));
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Empty", "Game"}));
    EXPECT_TRUE(NoneNamed(ScratchRoots(), "World"));          // the level select's clones are gone
    EXPECT_FALSE(LoadManager::async2->allowSceneActivation);  // the level select waits again

    // Win, then go on: the game goes, the level select starts level 2 at once.
    GlobalM* g = harness::Find<GlobalM>();
    g->Win();
    EXPECT_EQ(engine::Settings().GetInt("Win1"), 1);
    // Remembers the finished game, since old and new have the same type. Up<GlobalM>() would
    // return at once on the old one, which has long been started.
    engine::Ref<GlobalM> old(g);
    TapUI("WinWindow/Next");
    ASSERT_TRUE(StepUntil([&] {
        GlobalM* now = harness::Find<GlobalM>();
        return now && now != old.get() && now->started();
    }));
    EXPECT_EQ(GlobalM::lvl, 2);
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::Find("LevelSelect") == nullptr; }));
    EXPECT_EQ(Screens(), (std::vector<std::string>{"Empty", "Game"}));
    EXPECT_TRUE(NoneNamed(ScratchRoots(), "World"));
    // The pending level has been used up; a leftover value would start a level again on the next
    // visit to the level select.
    EXPECT_EQ(LeveSelectlManager::loadOnStart, -1);

    // Back to the menu, and play again.
    harness::Find<GlobalM>()->PauseOpen();
    TapUI("PauseWindow/Menu");
    ASSERT_TRUE(Up<MenuM3>());
    ASSERT_TRUE(StepUntil([] { return engine::Scenes::Find("Game") == nullptr; }));
    EXPECT_EQ(Screens(), (std::vector<std::string>{"MainMenu", "Empty"}));
    EXPECT_TRUE(ScratchRoots().empty());  // no figure of the game is left
    harness::Step(2);
    EXPECT_EQ(engine::FindObjectsOfType<LoadManager>().size(), 1u);  // the loader of the new menu went
    TapUI("Play");
    ASSERT_TRUE(Up<LeveSelectlManager>());
    ASSERT_TRUE(OpenWorld(0));
    EXPECT_FALSE(World(0)->levels[1]->disabled);  // level 1 was won
    EXPECT_TRUE(World(0)->levels[2]->disabled);
}

TEST_F(FlowTest, AFinishedOperationShowsAndHidesTheCurtainInOneFrame) {
    LoadManager* lm = LoadManager::Get();
    auto done = std::make_shared<engine::AsyncOperation>();
    done->isDone = true;
    std::vector<bool> seen;
    // Starts from a known hidden curtain, so the check after PauseStart tells that a finished
    // operation leaves nothing on screen, without a frame being stepped.
    lm->fon->SetActive(false);
    LoadManager::PauseStart(done);
    EXPECT_FALSE(lm->fon->activeSelf());

    // An operation still under way keeps the curtain until it is done.
    auto later = std::make_shared<engine::AsyncOperation>();
    LoadManager::PauseStart(later);
    EXPECT_TRUE(lm->fon->activeSelf());
    harness::Step(3);
    EXPECT_TRUE(lm->fon->activeSelf());
    later->isDone = true;
    harness::Step();
    EXPECT_FALSE(lm->fon->activeSelf());
}

TEST_F(FlowTest, APreloadedSwitchCompletesWithinTwoFrames) {
    harness::Load("puzzle/MainMenu");
    ASSERT_TRUE(Up<MenuM3>());
    harness::Step(3);  // the held load is at 0.9
    ASSERT_NEAR(LoadManager::async2->progress, 0.9f, 1e-6f);
    // Called directly instead of tapping Play, so the frame count begins at the switch itself.
    harness::Find<MenuM3>()->PlayGame();
    EXPECT_TRUE(LoadManager::single->fon->activeSelf());
    int frames = 0;
    // The cap of 10 lets a stuck load fail the check below instead of looping forever.
    while (!LoadManager::async2->isDone && frames < 10) {
        harness::Step();
        ++frames;
    }
    EXPECT_LE(frames, 2);
    ASSERT_TRUE(StepUntil([] { return !LoadManager::single->fon->activeSelf(); }, 3));
}

// One request and where its button must be found: with 100 levels to a world, level = world * 100
// + position + 1, so level 101 is world 1, position 0.
struct Pending {
    const char* name;
    int level;
    int world;
    int position;
};

// Where the handed-over level came from: the world group clones present and the button's position.
struct Taken {
    int level = 0;
    std::vector<std::string> worlds;
    int position = -1;
};
Taken g_taken;
// Stands in for the game's level taker during hand-over, while the world groups can still be
// inspected, and then passes the level on so the game starts as usual. It writes to a global
// because the taker is a plain function without state of its own.
void Take(const LevelM3& level) {
    g_taken.level = level.levelGame;
    g_taken.worlds.clear();
    for (WorldSelectM3* w : engine::FindObjectsOfType<WorldSelectM3>(true)) {
        g_taken.worlds.push_back(w->gameObject()->name);
        for (size_t i = 0; i < w->levels.size(); ++i)
            if (w->levels[i]->numLvl == level.levelGame) g_taken.position = static_cast<int>(i);
    }
    GlobalM::SetNextLevel(level);
}

TEST_F(FlowTest, APendingLevelStartsFromItsWorldAndPositionEvenWhenLocked) {
    const std::vector<Pending> cases{
        {"last of world 0", 100, 0, 99},
        {"first of world 1", 101, 1, 0},
        {"a locked level", 57, 0, 56},
    };
    for (const Pending& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once per test, so each case calls it again to get fresh
        // settings and scenes.
        SetUp();
        SetLevelTaker(&Take);
        g_taken = {};
        harness::Load("puzzle/MainMenu");
        ASSERT_TRUE(Up<MenuM3>());
        LeveSelectlManager::LoadLevelNow(c.level);  // as replay and next level do
        ASSERT_TRUE(Up<GlobalM>());
        EXPECT_EQ(GlobalM::lvl, c.level);
        EXPECT_EQ(g_taken.level, c.level);
        // Exactly one clone is expected: a pending level brings up the world that holds it and no
        // other.
        EXPECT_EQ(g_taken.worlds, (std::vector<std::string>{"World" + std::to_string(c.world + 1) + "(Clone)"}));
        EXPECT_EQ(g_taken.position, c.position);
        EXPECT_TRUE(engine::LogContains(std::to_string(c.level - 1)));
        EXPECT_EQ(LeveSelectlManager::loadOnStart, -1);
        EXPECT_EQ(engine::Settings().GetInt("Win" + std::to_string(c.level - 1)), 0);  // locked, started anyway
    }
    // The taker outlasts the scenes, so the game's own is put back for the tests that follow.
    SetLevelTaker(&GlobalM::SetNextLevel);
}

TEST_F(FlowTest, APendingLevelPastTheCatalogueStaysOnTheLevelSelectScreen) {
    harness::Load("puzzle/MainMenu");
    ASSERT_TRUE(Up<MenuM3>());
    LeveSelectlManager::LoadLevelNow(1001);
    ASSERT_TRUE(Up<LeveSelectlManager>());
    harness::Step(5);
    // A level that cannot be found is still cleared from the request, so it is not tried again.
    EXPECT_EQ(LeveSelectlManager::loadOnStart, -1);
    EXPECT_EQ(harness::Find<GlobalM>(), nullptr);
    EXPECT_FALSE(LoadManager::single->fon->activeSelf());
    EXPECT_TRUE(engine::LogContains("level 1001 is not in the catalogue"));
}

// Two worlds tapped in quick succession: only the first opens, and after Back
// no world shows a button (none lies over the world list).
TEST_F(FlowTest, WorldsTappedInQuickSuccessionOpenOneAtATime) {
    // Frames stepped between the two taps, from none at all to well into the first world's
    // opening.
    for (int gap : {0, 1, 3, 30}) {
        SCOPED_TRACE(gap);
        SetUp();
        ASSERT_NE(harness::Load("puzzle/LevelSelect"), nullptr);
        ASSERT_TRUE(StepUntil([] { return World(0) && World(0)->started() && World(1) && World(1)->started(); }));
        auto shownIn = [](WorldSelectM3* w) {
            int n = 0;
            for (auto& b : w->levels) n += b && b->gameObject()->activeSelf();
            return n;
        };
        // Counts a world as showing when it has a visible button or is marked open, so one that
        // has opened but not yet shown its buttons is included. The result is 0, 1 or 2.
        auto worldsShowing = [&] {
            int n = 0;
            for (int w = 0; w < 2; ++w) n += shownIn(World(w)) > 0 || World(w)->op;
            return n;
        };
        harness::TapWorld(World(0)->gameObject()->position() + engine::Vec3{1.05f, 0, 0});
        harness::Step(gap);
        harness::TapWorld(World(1)->gameObject()->position() + engine::Vec3{1.05f, 0, 0});
        // Keeps the peak over 900 frames, because a brief overlap would be gone by the end.
        // Expecting exactly 1 also fails when neither world opened.
        int most = 0;
        for (int f = 0; f < 900; ++f) {
            harness::Step();
            most = std::max(most, worldsShowing());
        }
        EXPECT_EQ(most, 1);
        ASSERT_TRUE(World(0)->op);
        EXPECT_FALSE(World(1)->op);
        auto* manager = LeveSelectlManager::Find();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->worldNow.get(), World(0));
        manager->ClickBack();
        ASSERT_TRUE(StepUntil([] { return !World(0)->op && !World(0)->busy(); }, 900));
        // Waits well past the closing, so that a second world opening late from its earlier tap
        // would still be noticed.
        harness::Step(120);
        EXPECT_EQ(worldsShowing(), 0);
        for (int w = 0; w < 2; ++w)
            EXPECT_LT(engine::Vec3::Distance(World(w)->gameObject()->position(), World(w)->startPos), 0.11f) << w;
    }
}

}  // namespace
}  // namespace puzzle::testing
