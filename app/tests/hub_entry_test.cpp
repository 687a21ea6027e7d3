// Games as a player enters them: from the hub's cards. What a game does when
// opened this way must match what it does when opened by name.
#include <gtest/gtest.h>
#include "app/games.h"
#include "app/hub/hub_scroll_hint.h"
#include "arcade/asteroids/asteroid_as.h"
#include "arcade/asteroids/figure_look.h"
#include "arcade/asteroids/player_as.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"
#include "support/harness.h"
#include "zonemap/manager_map.h"
#include "zonemap/zone_map.h"

using namespace engine;

namespace {
class HubEntry : public ::testing::Test {
 protected:
    void SetUp() override {
        app::RegisterAllGames();
        harness::Reset();
        Input::SetScreenSize({720, 1280});
    }
    void TearDown() override { World::Get().Reset(); }
    static Vec2 Centre(Object* o) {
        Rect r = o->GetComponent<UIRect>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static Rect ListRect() { return FindObjectByName("List")->GetComponent<UIRect>()->screenRect(); }
    // Opens the hub and taps the card of `game`, scrolling the list to it first.
    static void OpenFromHub(const std::string& game) {
        ASSERT_NE(harness::Load("hub/Hub"), nullptr);
        Object* card = FindObjectByName("Card " + game);
        ASSERT_NE(card, nullptr);
        for (int i = 0; i < 20 && !ListRect().Contains(Centre(card)); ++i) ui::ScrollAt(Centre(FindObjectByName("List")), {0, 100});
        harness::Tap(Centre(card));
        harness::Step(2);
        ASSERT_EQ(Scenes::Active()->game, game);
    }
};

// Two taps on Harbour Town select it whether the map was opened by name or from the hub.
TEST_F(HubEntry, TheZoneMapTakesTapsHoweverItWasOpened) {
    for (bool fromHub : {false, true}) {
        SCOPED_TRACE(fromHub ? "from the hub" : "by name");
        harness::Reset();
        if (fromHub) OpenFromHub("zonemap");
        else ASSERT_NE(harness::Load("zonemap/Map"), nullptr);
        harness::Step(30);
        auto* m = harness::Find<zonemap::ManagerMap>();
        ASSERT_NE(m, nullptr);
        harness::Tap({200, 580});
        harness::Tap({200, 580});
        ASSERT_EQ(m->selectNow.size(), 1u);
        EXPECT_EQ(m->selectNow[0]->title, "Harbour Town");
        ASSERT_TRUE(m->observer);
        EXPECT_EQ(m->observer->gameObject()->scene(), Scenes::Active());
    }
}

// Escape in the jewel game goes back one screen: from play to the title, and
// from the title back to the hub when it was opened from there (the program
// quits when it was started on its own).
TEST_F(HubEntry, EscapeInTheJewelGameGoesBackToTheHubItCameFrom) {
    struct Case {
        const char* name;
        bool fromHub;
        bool inMatch;  // in play rather than on the title
    };
    const Case cases[] = {{"title from the hub", true, false},
                          {"match from the hub", true, true},
                          {"title alone", false, false},
                          {"match alone", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Reset();
        if (c.fromHub) {
            OpenFromHub("jewel");
            if (c.inMatch) Scenes::Load("jewel/Rush");
        } else {
            ASSERT_NE(harness::Load(c.inMatch ? "jewel/Rush" : "jewel/MainMenu"), nullptr);
        }
        harness::Step(5);
        ASSERT_EQ(Scenes::Active()->fullName(), c.inMatch ? "jewel/Rush" : "jewel/MainMenu");
        auto escape = [] {
            Input::KeyDown("escape");
            harness::Step();
            Input::KeyUp("escape");
            harness::Step(2);
        };
        escape();
        if (c.inMatch) {
            EXPECT_FALSE(Scenes::QuitRequested());
            ASSERT_EQ(Scenes::Active()->fullName(), "jewel/MainMenu");
            escape();
        }
        EXPECT_EQ(Scenes::QuitRequested(), !c.fromHub);
        EXPECT_EQ(Scenes::Active()->fullName(), c.fromHub ? "hub/Hub" : "jewel/MainMenu");
    }
}

// The "More games" tab scrolls the list on to the cards below it, until the last shows.
TEST_F(HubEntry, TheMoreGamesTabScrollsToTheNextCards) {
    Input::SetScreenSize({720, 1280});
    ASSERT_NE(harness::Load("hub/Hub"), nullptr);
    harness::Step();
    auto* hint = harness::Find<hub::ScrollHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->moreBelow) << "the reference screen shows only some of the cards";
    Object* content = hint->content.get();
    Object* last = FindObjectByName("Card sandbox");
    ASSERT_NE(last, nullptr);
    for (int i = 0; i < 10 && hint->moreBelow; ++i) {
        float before = content->GetComponent<UIRect>()->screenRect().y;
        Object* tab = hint->hint->Find("More");
        ASSERT_NE(tab, nullptr);
        harness::Tap(Centre(tab));
        EXPECT_GT(content->GetComponent<UIRect>()->screenRect().y, before + 50) << "tap " << i;
        EXPECT_EQ(Scenes::Active()->fullName(), "hub/Hub") << "the tap opened no card";
    }
    EXPECT_FALSE(hint->moreBelow);
    EXPECT_TRUE(ListRect().Contains(Centre(last)));
}

// The press that opened a game is not a tap in it: entered from the hub with
// the card pressed right over an asteroid of the new screen, by touch or by
// mouse, the player stays put and the hint "Tap an asteroid to fly to it" stays.
TEST_F(HubEntry, ThePressThatOpenedAGameIsNotATapInIt) {
    const uint64_t seed = 4;
    auto openHub = [] {
        EXPECT_NE(harness::Load("hub/Hub"), nullptr);
        return FindObjectByName("Card asteroids");
    };
    auto cardRect = [](Object* card) { return card->GetComponent<UIRect>()->screenRect(); };
    // Where the asteroids lie when the game has just opened (the same seed lays them out the same way).
    harness::Reset(seed);
    Object* card = openHub();
    ASSERT_NE(card, nullptr);
    for (int i = 0; i < 20 && !ListRect().Contains(Centre(card)); ++i)
        ui::ScrollAt(Centre(FindObjectByName("List")), {0, 100});
    Vec2 cardAt = Centre(card);
    harness::Tap(cardAt);
    ASSERT_EQ(Scenes::Active()->game, "asteroids");
    std::vector<Vec2> rocks;
    for (asteroids::AsteroidAS* a : FindObjectsOfType<asteroids::AsteroidAS>())
        rocks.push_back(harness::ScreenOf(a->gameObject()->position()));
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        harness::Reset(seed);
        card = openHub();
        ASSERT_NE(card, nullptr);
        // Scroll the card over a rock of the coming screen.
        Vec2 at{-1, -1};
        for (int i = 0; i < 200 && at.x < 0; ++i) {
            for (Vec2 r : rocks)
                if (Object* e = ui::ElementAt(r);
                    cardRect(card).Contains(r) && ListRect().Contains(r) && e && (e == card || e->IsChildOf(card)))
                    at = r;
            if (at.x < 0) ui::ScrollAt(Centre(FindObjectByName("List")), {0, 10});
        }
        ASSERT_GE(at.x, 0) << "no rock under the card: " << rocks.size() << " rocks, first at " << rocks[0].x << ","
                           << rocks[0].y << "; card " << cardRect(card).y;
        if (mouse) harness::Click(at);
        else harness::Tap(at);
        harness::Step(30);
        ASSERT_EQ(Scenes::Active()->game, "asteroids");
        auto* player = harness::Find<asteroids::PlayerAS>();
        auto* look = harness::Find<asteroids::FigureLook>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(look, nullptr);
        EXPECT_FALSE(player->fly);
        EXPECT_FALSE(player->goalTr);
        for (TextLabel* t : look->hint->GetComponentsInChildren<TextLabel>()) EXPECT_GT(t->color.a, 0.9f);
    }
}

}  // namespace
