// The hub's invariants (what random play checks after every frame): they hold
// while the list is scrolled to its end and back, and catch a list that lost,
// mixed up or wrongly enabled its cards.
#include <gtest/gtest.h>
#include <functional>
#include "app/games.h"
#include "app/hub/hub_menu.h"
#include "app/hub/hub_scroll_hint.h"
#include "engine/core/invariants.h"
#include "engine/ui/ui.h"
#include "support/harness.h"

namespace {
using engine::Object;

// Runs the checks against the real hub scene, not a mock-up, so the expectations depend on the
// games that HubEntries() lists.
class HubInvariants : public ::testing::Test {
 protected:
    // Also called by hand to get an undamaged scene. Registration comes first, since loading needs
    // the scene's name and MakeInvariants() the registered checks; `content` is looked up again
    // because the reset drops the old one.
    void SetUp() override {
        app::RegisterAllGames();
        harness::Reset();
        ASSERT_NE(harness::Load("hub/Hub"), nullptr);
        content = engine::FindObjectByName("Content");
        ASSERT_NE(content, nullptr);
        checks = engine::MakeInvariants();
    }
    void TearDown() override { engine::World::Get().Reset(); }
    // Drags the list by `dy` pixels a frame for `frames` frames; the first invariant that fails, or "".
    std::string Scroll(float dy, int frames) {
        engine::Rect r = engine::FindObjectByName("List")->GetComponent<engine::UIRect>()->screenRect();
        // The finger goes down in the middle of the list, and the checks run after each step of
        // the drag, not just at its end.
        engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        engine::Input::TouchBegin(0, at);
        for (int i = 0; i < frames; ++i) {
            at.y += dy;
            engine::Input::TouchMove(0, at);
            harness::Step();
            if (std::string why = checks.CheckAll(); !why.empty()) return why;
        }
        engine::Input::TouchEnd(0, at);
        // Sixty more checked frames cover whatever the list still does once the finger is lifted.
        return harness::StepChecked(checks, 60);
    }

    Object* content = nullptr;
    engine::InvariantSet checks;
};

TEST_F(HubInvariants, HoldWhileTheListScrolls) {
    auto* hint = harness::Find<hub::ScrollHint>();
    ASSERT_NE(hint, nullptr);
    // 40 pixels for 30 frames moves the finger 1200 up, enough to bring the last card into view;
    // the second drag takes it back as far.
    EXPECT_EQ(Scroll(40, 30), "");
    EXPECT_FALSE(hint->moreBelow) << "scrolled to the end";
    EXPECT_EQ(Scroll(-40, 30), "");
}

TEST_F(HubInvariants, CatchABrokenList) {
    struct Case {
        const char* fault;
        std::function<void(Object*)> breakIt;
        std::string expect;
    };
    // The messages are compared whole, so they fix the hub's present list too: eight games, puzzle
    // first and jewel second.
    const Case cases[] = {
        {"card lost", [](Object* c) { c->GetChild(2)->SetParent(nullptr); },
         "hub: cards match the games: 7 cards for 8 games"},
        {"card of another game twice", [](Object* c) { c->GetChild(1)->name = "Card zonemap"; },
         "hub: cards match the games: card 2 is \"Card zonemap\", not the card of jewel"},
        {"open game disabled", [](Object* c) { c->GetChild(0)->GetComponent<engine::Button>()->interactable = false; },
         "hub: cards match the games: the card of puzzle cannot be tapped, though the game is there"},
        {"opened elsewhere", [](Object*) { harness::Find<hub::HubMenu>()->opened = "nowhere/Scene"; },
         "hub: cards match the games: the hub opened \"nowhere/Scene\", which no card offers"},
        {"list slid sideways",
         [](Object* c) {
             auto* r = c->GetComponent<engine::UIRect>();
             r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{30, 0});
         },
         "hub: cards match the games: the list slid 30.0 pixels sideways"},
        {"hint hidden", [](Object*) { harness::Find<hub::ScrollHint>()->hint->SetActive(false); },
         "hub: cards match the games: the scroll hint is hidden with cards below the view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh scene for each case: the check returns its first failure, so damage left by an
        // earlier case would hide the next.
        SetUp();
        ASSERT_EQ(checks.CheckAll(), "");
        c.breakIt(content);
        // No frame is stepped after the damage, as ScrollHint::LateUpdate() would show the hidden
        // hint again before the check saw it.
        EXPECT_EQ(checks.CheckAll(), c.expect);
    }
}

}  // namespace
