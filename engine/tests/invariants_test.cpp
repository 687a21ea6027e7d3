/*
 * Tests that stored best values may rise but not fall or vanish between checks, and that each set
 * built from the invariant registry starts with new state.
 */
#include "engine/core/invariants.h"
#include <gtest/gtest.h>
#include "engine/core/settings.h"

namespace {
using engine::Settings;

TEST(StoredBestsNeverFall, FlagsAFallOrALossOfAStoredBestOnly) {
    Settings().Close();
    // "Stars" covers the stored key Stars1, while LastScore matches neither name and so may drop
    // from 900 to 10.
    engine::StoredBestsNeverFall inv({"Stars", "HighScore"});
    Settings().SetInt("Stars1", 2);
    Settings().SetInt("LastScore", 900);
    EXPECT_EQ(inv.Check(), "");
    Settings().SetInt("Stars1", 3);
    Settings().SetInt("LastScore", 10);  // not a best: may fall
    EXPECT_EQ(inv.Check(), "");
    Settings().SetInt("Stars1", 1);
    EXPECT_EQ(inv.Check(), "stored Stars1 fell from 3 to 1");
    Settings().SetInt("Stars1", 3);
    EXPECT_EQ(inv.Check(), "");
    Settings().DeleteKey("Stars1");
    EXPECT_EQ(inv.Check(), "stored Stars1 vanished");
    Settings().Close();
}

TEST(InvariantRegistry, EachRunGetsFreshInvariants) {
    struct Counter : engine::Invariant {
        int n = 0;
        // Passes once per instance, so an instance reused by the second run would fail that run's
        // first CheckAll.
        std::string Check() override { return ++n > 1 ? "checked twice" : ""; }
    };
    engine::RegisterInvariant("test", "counts", [] { return std::make_unique<Counter>(); });
    for (int run = 0; run < 2; ++run) {
        engine::InvariantSet s = engine::MakeInvariants();
        std::string first = s.CheckAll();
        // Searches for this entry's label because other registered invariants may add text of
        // their own.
        EXPECT_EQ(first.find("test: counts"), std::string::npos) << first;
        EXPECT_NE(s.CheckAll().find("test: counts: checked twice"), std::string::npos);
    }
}

}  // namespace
