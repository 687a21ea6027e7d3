// A best kept in the settings store: raised (or for times lowered) only when beaten.
#include "engine/kit/best_value.h"
#include <gtest/gtest.h>
#include "engine/core/settings.h"
#include "engine/kit/end_card.h"
#include "support/harness.h"

namespace {

using engine::Settings;
using engine::kit::BestValue;

// Rows run in isolation: the store is reset, a prior best is written if the row has one, then the
// offers are made in order on a freshly loaded BestValue.
TEST(BestValue, IsBeatenOnlyByABetterResultAndNeverMadeWorse) {
    struct Case {
        const char* what;
        bool lowerWins;
        int stored;  // -999: no key
        std::vector<int> offers;
        int best;
        bool beaten;
    };
    // The last offer need not be the best. In the "quicker" row 29 beats the stored 30, then 35
    // fails against 29, so the best stays 29 and beaten stays true.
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
        // The sentinel leaves the key absent, which differs from the -5 rows, where a negative
        // number really is in the store when Load runs.
        if (c.stored != -999) Settings().SetInt("TestBest", c.stored);
        BestValue b("TestBest", c.lowerWins);
        b.Load();
        for (int v : c.offers) b.Offer(v);
        EXPECT_EQ(b.value(), c.best) << c.what;
        EXPECT_EQ(b.beaten(), c.beaten) << c.what;
        // The store is read through a new Settings object, so this checks what was written and not
        // what b holds. An unbeaten fresh store must not gain a key.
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
    // Showing the same card again without hiding it first must replace the earlier result and turn
    // the mark on.
    card->Show({.title = "OVER", .score = "41", .best = "41", .newBest = true});
    EXPECT_TRUE(card->newBestMark->activeSelf());
    EXPECT_NE(card->root->Find("Card/Restart"), nullptr);
    EXPECT_NE(card->root->Find("Card/Home"), nullptr);
}

}  // namespace
