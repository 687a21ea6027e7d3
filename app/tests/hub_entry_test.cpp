// Games as a player enters them: from the hub's cards. What a game does when
// opened this way must match what it does when opened by name.
#include <gtest/gtest.h>
#include "app/games.h"
#include "app/hub/hub_scroll_hint.h"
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
        EXPECT_EQ(m->observer->obj()->scene(), Scenes::Active());
    }
}

// Escape in the jewel game: back to the hub when it was opened from there,
// the program quits when it was started on its own.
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
        Input::KeyDown("escape");
        harness::Step();
        Input::KeyUp("escape");
        harness::Step(2);
        EXPECT_EQ(Scenes::QuitRequested(), !c.fromHub);
        EXPECT_EQ(Scenes::Active()->fullName(), c.fromHub ? "hub/Hub" : (c.inMatch ? "jewel/Rush" : "jewel/MainMenu"));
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

}  // namespace
