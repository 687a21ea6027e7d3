// The games that leave the way back to the program: the home control in the
// corner shows in play and Escape means the same, back to the hub. Over an
// end card the card's own "ALL GAMES" is the one way shown: the corner
// control hides (Escape still goes to the hub) and comes back on Restart.
// The zone map reads Escape itself, as its screen's Back (a zone open, it
// closes the zone; from the map, to the hub).
#include <gtest/gtest.h>
#include "app/games.h"
#include "engine/kit/end_card.h"
#include "engine/platform/home_control.h"
#include "support/harness.h"

using namespace engine;

namespace {

TEST(GameBack, TheCornerControlAndEscapeLeaveForTheHub) {
    app::RegisterAllGames();
    struct Case {
        const char* scene;
        bool ownEscape;  // the game reads Escape, the corner control leaves it
    };
    const Case cases[] = {{"merge/Merge", false}, {"blocks/Blocks", false}, {"asteroids/Asteroids", false},
                          {"ships/Duel", false},  {"sandbox/World", false}, {"zonemap/Map", true}};
    for (const auto& [scene, ownEscape] : cases) {
        for (bool ended : {false, true}) {
            SCOPED_TRACE(std::string(scene) + (ended ? ", its end card shown" : ""));
            harness::Reset();
            Input::SetScreenSize({720, 1280});
            ASSERT_NE(harness::Load(scene), nullptr);
            harness::Step(5);
            platform::HomeControl home;
            if (ended) {
                auto* card = harness::Find<kit::EndCard>();
                if (!card) continue;  // a game without an end card
                card->Show({.title = "OVER"});
                harness::Step();
                EXPECT_FALSE(home.Visible()) << "two ways to the hub over the end card";
                card->Restart();
                harness::Step(2);
                ASSERT_NE(harness::Find<kit::EndCard>(), nullptr);
                EXPECT_FALSE(harness::Find<kit::EndCard>()->shown);
                EXPECT_TRUE(home.Visible()) << "the control did not come back with the game";
                harness::Find<kit::EndCard>()->Show({.title = "OVER"});
                harness::Step();
            } else {
                EXPECT_TRUE(home.Visible());
            }
            if (ownEscape) {
                EXPECT_FALSE(home.Escape()) << "the corner control took the game's Escape";
                Input::KeyDown("escape");
                harness::Step();
                Input::KeyUp("escape");
            } else {
                EXPECT_TRUE(home.Escape()) << "the game keeps Escape for itself";
            }
            home.Apply();
            harness::Step();
            EXPECT_EQ(Scenes::Active()->fullName(), "hub/Hub");
        }
    }
    World::Get().Reset();
}

}  // namespace
