// Scene management: loads, held background loads, unloads, survivors and name resolution.
#include "engine/core/scene.h"
#include <gtest/gtest.h>
#include "engine/core/template.h"
#include "support/harness.h"

using namespace engine;

namespace {
// Counts scene builds across the four builders below, so a test can tell a rebuild from a scene
// that was merely kept.
int g_built = 0;
void Register() {
    // SetUp calls this before each test, but the names are registered once per process. The tests
    // therefore rely on registrations outliving harness::Reset and the World reset.
    static bool done = false;
    if (done) return;
    done = true;
    Scenes::Register("alpha", "MainMenu", [](Scene&) {
        CreateObject("AlphaMenu");
        ++g_built;
    });
    Scenes::Register("alpha", "Game", [](Scene&) {
        CreateObject("AlphaGame");
        ++g_built;
    });
    Scenes::Register("beta", "MainMenu", [](Scene&) {
        CreateObject("BetaMenu");
        ++g_built;
    });
    Scenes::Register("beta", "Level", [](Scene&) {
        CreateObject("BetaLevel");
        ++g_built;
    });
}
class SceneTest : public ::testing::Test {
 protected:
    void SetUp() override {
        harness::Reset();
        Register();
        g_built = 0;
    }
    void TearDown() override { World::Get().Reset(); }
};
}  // namespace

// A bare name resolves when one game owns it, or when the active scene's game has it. Both alpha
// and beta have a MainMenu, so it gives an empty string until a load makes one game active. No
// Step is needed: Load switches the active game at once.
TEST_F(SceneTest, NamesResolveWithinTheActiveGame) {
    EXPECT_EQ(Scenes::Resolve("Level"), "beta/Level");
    EXPECT_EQ(Scenes::Resolve("MainMenu"), "");  // two games have one, none is active
    EXPECT_EQ(Scenes::Resolve("alpha/MainMenu"), "alpha/MainMenu");
    EXPECT_EQ(Scenes::Resolve("nope"), "");
    Scenes::Load("beta/Level");
    EXPECT_EQ(Scenes::Resolve("MainMenu"), "beta/MainMenu");
    Scenes::Load("alpha/Game");
    EXPECT_EQ(Scenes::Resolve("MainMenu"), "alpha/MainMenu");
}

TEST_F(SceneTest, SingleLoadReplacesOpenScenesAtTheFrameEnd) {
    Scenes::Load("alpha/Game");
    Object* survivor = CreateObject("Keeper");
    DontDestroyOnLoad(survivor);
    // A Ref turns null when its object is destroyed, so it can be tested after the step, where a
    // raw pointer would dangle.
    Ref<Object> old(FindObjectByName("AlphaGame"));
    Scenes::Load("alpha/MainMenu");
    EXPECT_TRUE(old != nullptr);  // until the frame ends
    harness::Step();
    EXPECT_TRUE(old == nullptr);
    EXPECT_NE(FindObjectByName("AlphaMenu"), nullptr);
    EXPECT_NE(FindObjectByName("Keeper"), nullptr);
    EXPECT_EQ(Scenes::Active()->name, "MainMenu");
}

TEST_F(SceneTest, HeldBackgroundLoadActivatesOnlyWhenReleased) {
    Scenes::Load("alpha/MainMenu");
    auto op = Scenes::LoadAsync("alpha/Game", LoadMode::Additive);
    op->allowSceneActivation = false;
    harness::Step(20);
    EXPECT_FALSE(op->isDone);
    // A held load waits at 0.9 with its builder not yet run; what remains is the activation.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(FindObjectByName("AlphaGame"), nullptr);
    op->allowSceneActivation = true;
    harness::Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(FindObjectByName("AlphaGame"), nullptr);
    EXPECT_NE(FindObjectByName("AlphaMenu"), nullptr);  // additive
    EXPECT_EQ(Scenes::Active()->name, "MainMenu");
}

TEST_F(SceneTest, UnloadAsyncCreateAndActivateScratchScene) {
    Scenes::Load("alpha/MainMenu");
    Scenes::LoadAsync("alpha/Game", LoadMode::Additive);
    harness::Step(3);
    Scene* empty = Scenes::Create("Empty");
    Scenes::SetActive(empty);
    Object* clone = CreateObject("Clone");
    EXPECT_EQ(clone->scene(), empty);
    auto un = Scenes::UnloadAsync("MainMenu");
    harness::Step();
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(Scenes::Find("MainMenu"), nullptr);
    EXPECT_NE(Scenes::Find("Game"), nullptr);
    // Clone is still the one root, so unloading MainMenu left the scratch scene alone.
    EXPECT_EQ(empty->GetRootGameObjects().size(), 1u);
}

TEST_F(SceneTest, ReloadAndUnknownNames) {
    Scenes::Load("beta/Level");
    harness::Step();
    Scenes::ReloadActive();
    harness::Step();
    // One build from Load and one from ReloadActive. The single Untagged object that follows shows
    // the first copy is gone.
    EXPECT_EQ(g_built, 2);
    EXPECT_EQ(FindObjectsWithTag("Untagged").size(), 1u);
    EXPECT_EQ(Scenes::Load("missing"), nullptr);
    EXPECT_TRUE(LogContains("scene not found: missing"));
    auto op = Scenes::LoadAsync("missing");
    // An unknown name still yields an operation, already done, so a caller that waits on it does
    // not hang.
    EXPECT_TRUE(op->isDone);
}
