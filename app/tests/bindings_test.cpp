// Every button bound to an operation by name finds that operation: each
// registered scene is built, and each binding of each of its buttons resolves.
#include <gtest/gtest.h>
#include "app/games.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace {
using namespace engine;

TEST(Bindings, EveryButtonOfEveryRegisteredSceneFindsItsOperation) {
    app::RegisterAllGames();
    std::vector<std::string> scenes;
    for (const SceneInfo& s : Scenes::Registered()) scenes.push_back(s.game + "/" + s.name);
    ASSERT_FALSE(scenes.empty());
    int bound = 0;
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        harness::Reset();
        ASSERT_NE(harness::Load(name), nullptr);
        harness::Step(2);  // some screens build their buttons in Start
        for (Button* b : FindObjectsOfType<Button>(true))
            for (const Button::Binding& binding : b->bindings()) {
                ++bound;
                EXPECT_EQ(UnresolvedBinding(binding), "") << b->gameObject()->name;
            }
        for (size_t i = 0; i < LogLines().size(); ++i)
            if (LogLevels()[i] == LogLevel::Error) ADD_FAILURE() << LogLines()[i];
    }
    World::Get().Reset();
    EXPECT_GT(bound, 0);
}

}  // namespace
