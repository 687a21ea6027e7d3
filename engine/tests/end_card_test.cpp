// A best kept in the settings store (raised, or for times lowered, only when
// beaten) and the end card with its two ways on.
#include "engine/kit/end_card.h"
#include <gtest/gtest.h>
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/kit/best_value.h"
#include "support/harness.h"

namespace {

using engine::Settings;
using engine::kit::BestValue;

TEST(BestValue, IsBeatenOnlyByABetterResultAndNeverMadeWorse) {
    struct Case {
        const char* what;
        bool lowerWins;
        int stored;  // -999: no key
        std::vector<int> offers;
        int best;
        bool beaten;
    };
    // A fresh store acts differently by direction: with higher wins an offer of 0 does not beat
    // it, while with lower wins the first offer of 40 does, and 45 after it changes nothing.
    const Case cases[] = {
        {"higher wins, fresh store", false, -999, {0}, 0, false},
        {"higher wins, fresh store, a result", false, -999, {12, 7}, 12, true},
        {"higher wins, below the stored", false, 50, {49, 3}, 50, false},
        {"higher wins, past the stored", false, 50, {51}, 51, true},
        {"lower wins, fresh store", true, -999, {40, 45}, 40, true},
        {"lower wins, slower than the stored", true, 30, {31}, 30, false},
        {"lower wins, quicker", true, 30, {29, 35}, 29, true},
        {"lower wins, a damaged negative store is no best", true, -5, {60}, 60, true},
        {"higher wins, a damaged negative store counts as 0", false, -5, {0}, 0, false},
    };
    for (const Case& c : cases) {
        harness::Reset();
        if (c.stored != -999) Settings().SetInt("TestBest", c.stored);
        BestValue b("TestBest", c.lowerWins);
        // Load comes after the stored value is set and before the first offer, so the offers are
        // judged against that value.
        b.Load();
        for (int v : c.offers) b.Offer(v);
        EXPECT_EQ(b.value(), c.best) << c.what;
        EXPECT_EQ(b.beaten(), c.beaten) << c.what;
        if (c.beaten) {
            EXPECT_EQ(Settings().GetInt("TestBest"), c.best) << c.what;
        } else if (c.stored == -999) {
            EXPECT_FALSE(Settings().HasKey("TestBest")) << c.what;
        }
    }
}

TEST(EndCard, StartsHiddenAndShowsWhatItIsGiven) {
    harness::Reset();
    engine::kit::EndCard* card = engine::kit::BuildEndCard({});
    ASSERT_NE(card->root.get(), nullptr);
    EXPECT_FALSE(card->root->activeSelf());
    card->Show({.title = "OVER", .detail = "why", .score = "12", .best = "40", .newBest = false});
    EXPECT_TRUE(card->root->activeSelf());
    EXPECT_TRUE(card->shown);
    EXPECT_EQ(card->titleTxt->text, "OVER");
    EXPECT_EQ(card->scoreTxt->text, "12");
    EXPECT_EQ(card->bestTxt->text, "40");
    EXPECT_FALSE(card->newBestMark->activeSelf());
    card->Show({.title = "OVER", .score = "41", .best = "41", .newBest = true});
    EXPECT_TRUE(card->newBestMark->activeSelf());
    EXPECT_NE(card->root->Find("Card/Restart"), nullptr);
    EXPECT_NE(card->root->Find("Card/Home"), nullptr);
}

// Restart and Home are pressed through real taps on the laid-out card, and the outcome is read
// from the active scene's full name.
TEST(EndCard, PlayAgainStartsTheRoundAfreshAndAllGamesGoesToTheHub) {
    harness::Reset();
    engine::Scenes::Register("hub", "Hub", [](engine::Scene&) {});
    // The builder runs on every load of the round, so a restart yields a new card instead of
    // reusing the one already shown.
    engine::Scenes::Register("cardtest", "Round", [](engine::Scene&) { engine::kit::BuildEndCard({}); });
    // The card is looked up on each call because a restart replaces it. An ASSERT in here returns
    // from the lambda alone, so the test body goes on after a failure.
    auto tap = [](const std::string& what) {
        auto* card = harness::Find<engine::kit::EndCard>();
        ASSERT_NE(card, nullptr);
        card->Show({.title = "OVER", .score = "1", .best = "1"});
        harness::Step(30);  // the card has come in
        engine::Object* b = card->root->Find("Card/" + what);
        ASSERT_NE(b, nullptr);
        // The rectangle is read after the 30 frames, once the card is in place, and the tap goes
        // to its centre: a button at x 100 and 40 wide is tapped at x 120.
        engine::Rect r = b->GetComponent<engine::UIRect>()->screenRect();
        harness::Tap({r.x + r.w / 2, r.y + r.h / 2});
        harness::Step();
    };
    ASSERT_NE(harness::Load("cardtest/Round"), nullptr);
    tap("Restart");
    ASSERT_NE(engine::Scenes::Active(), nullptr);
    EXPECT_EQ(engine::Scenes::Active()->fullName(), "cardtest/Round");
    auto* again = harness::Find<engine::kit::EndCard>();
    ASSERT_NE(again, nullptr);
    // The lambda called Show on the previous card, so a false here proves that the scene was built
    // again and not merely left active under the same name.
    EXPECT_FALSE(again->shown) << "a fresh round";
    // This shows the new card before pressing its other button, so leaving for the hub is tried
    // from a restarted round.
    tap("Home");
    EXPECT_EQ(engine::Scenes::Active()->fullName(), "hub/Hub");
}

}  // namespace
