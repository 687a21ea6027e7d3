// The set of touching pairs between checks: who enters and who leaves, in
// which order, and calls that change the set while it is being updated.
#include "engine/physics/pair_tracker.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace engine;

namespace {
struct Thing : Alive {
    explicit Thing(uint64_t s) : id(s) {}
    uint64_t id;
    uint64_t serial() const { return id; }
};
using Tracker = phys::PairTracker<Thing>;
using Pairs = std::vector<std::pair<Thing*, Thing*>>;
}  // namespace

TEST(PairTrackerTest, EntersAndLeavesInKeyOrderAndFollowsTheLiveSet) {
    std::vector<std::unique_ptr<Thing>> t;
    for (uint64_t i = 0; i < 6; ++i) t.push_back(std::make_unique<Thing>(10 - i));  // serials 10..5
    std::vector<std::string> calls;
    auto name = [](Thing* a, Thing* b) { return std::to_string(a->id) + "-" + std::to_string(b->id); };
    Tracker tr;
    Tracker::Call enter = [&](Thing* a, Thing* b) { calls.push_back("in " + name(a, b)); };
    Tracker::Call exit = [&](Thing* a, Thing* b) { calls.push_back("out " + name(a, b)); };

    // Either order and repeats give one pair, lower serial first; calls by key.
    tr.Update({{t[0].get(), t[1].get()}, {t[3].get(), t[2].get()}, {t[1].get(), t[0].get()}, {t[5].get(), t[0].get()}},
              enter, exit);
    EXPECT_EQ(calls, (std::vector<std::string>{"in 5-10", "in 7-8", "in 9-10"}));
    EXPECT_EQ(tr.size(), 3u);
    EXPECT_TRUE(tr.Contains(t[1].get(), t[0].get()));

    // One stays, two leave, one comes: leaving first, each in key order.
    calls.clear();
    tr.Update({{t[2].get(), t[3].get()}, {t[4].get(), t[5].get()}}, enter, exit);
    EXPECT_EQ(calls, (std::vector<std::string>{"out 5-10", "out 9-10", "in 5-6"}));

    // A call that ends another pair: the pair about to enter is not reported.
    calls.clear();
    Tracker::Call enterAndDrop = [&](Thing* a, Thing* b) {
        calls.push_back("in " + name(a, b));
        tr.Remove(t[0].get(), exit);
    };
    tr.Update({{t[2].get(), t[3].get()}, {t[4].get(), t[5].get()}, {t[5].get(), t[1].get()}, {t[0].get(), t[4].get()}},
              enterAndDrop, exit);
    EXPECT_EQ(calls, (std::vector<std::string>{"in 5-9", "out 6-10"}));
    EXPECT_FALSE(tr.Contains(t[0].get(), t[4].get()));
    EXPECT_EQ(tr.size(), 3u);

    // A thing gone: its pairs leave without calls on it.
    calls.clear();
    t[1].reset();
    tr.Update({}, enter, exit);
    EXPECT_EQ(calls, (std::vector<std::string>{"out 5-6", "out 7-8"}));
    EXPECT_EQ(tr.size(), 0u);
}
