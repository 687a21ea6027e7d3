// The games that leave the way back to the program: the home control in the
// corner shows over every state of them (start, play, the end card) and
// Escape means the same, back to the hub.
#include <gtest/gtest.h>
#include "app/games.h"
#include "engine/kit/end_card.h"
#include "engine/platform/home_control.h"
#include "support/harness.h"

using namespace engine;

namespace {

TEST(GameBack, TheCornerControlAndEscapeLeaveForTheHub) {
    app::RegisterAllGames();
    const char* scenes[] = {"merge/Merge", "blocks/Blocks", "asteroids/Asteroids", "ships/Duel", "sandbox/World",
                            "zonemap/Map"};
    for (const char* scene : scenes) {
        for (bool ended : {false, true}) {
            SCOPED_TRACE(std::string(scene) + (ended ? ", its end card shown" : ""));
            harness::Reset();
            Input::SetScreenSize({720, 1280});
            ASSERT_NE(harness::Load(scene), nullptr);
            harness::Step(5);
            if (ended) {
                auto* card = harness::Find<kit::EndCard>();
                if (!card) continue;  // a game without an end card
                card->Show({.title = "OVER"});
                harness::Step();
            }
            platform::HomeControl home;
            EXPECT_TRUE(home.Visible());
            EXPECT_TRUE(home.Escape()) << "the game keeps Escape for itself";
            home.Apply();
            harness::Step();
            EXPECT_EQ(Scenes::Active()->fullName(), "hub/Hub");
        }
    }
    World::Get().Reset();
}

}  // namespace
