// Spawn thresholds are rising bounds compared with one roll per new gem.
#include <gtest/gtest.h>
#include <map>
#include "jewel_fixture.h"

namespace jewel::testing {
namespace {

struct SpawnCase {
    float changeFate, blindness;
    int changeFateLow, changeFateHigh, blindnessLow, blindnessHigh;  // counts out of kRolls
};
constexpr int kRolls = 20000;

class SpawnTest : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnTest, ThresholdsWorkAsRisingBounds) {
    const SpawnCase& c = GetParam();
    Main* m = StartGame({.seed = 42, .configure = [&](Main& g) {
                             g._theChangeFatePurcentToAppear = c.changeFate;
                             g._theBlindnessPurcentToAppear = c.blindness;
                         }});
    ASSERT_NE(m, nullptr);
    Grid cells(200, std::vector<engine::Ref<engine::Object>>(kRolls / 200));  // none: every cell empty
    m->DoEmptyDown(cells);
    std::map<std::string, int> count;
    for (auto& col : cells)
        for (auto& o : col) {
            ASSERT_NE(o, nullptr);
            ++count[o->name];
        }
    EXPECT_GE(count["ChangeFateGem(Clone)"], c.changeFateLow);
    EXPECT_LE(count["ChangeFateGem(Clone)"], c.changeFateHigh);
    EXPECT_GE(count["BlindnessGem(Clone)"], c.blindnessLow);
    EXPECT_LE(count["BlindnessGem(Clone)"], c.blindnessHigh);
    for (auto& [name, n] : count) {
        if (name == "ChangeFateGem(Clone)" || name == "BlindnessGem(Clone)") continue;
        EXPECT_EQ(name.find("Gem(Clone)"), std::string::npos) << name << " has threshold 0";
    }
}

// Bounds at about four standard deviations.
INSTANTIATE_TEST_SUITE_P(Bounds, SpawnTest,
                         ::testing::Values(SpawnCase{2, 1, 290, 510, 0, 0},      // blindness hidden behind 2
                                           SpawnCase{1, 3, 120, 280, 290, 510},  // blindness 3 - 1 = 2 %
                                           SpawnCase{0, 0, 0, 0, 0, 0}));

TEST(SpawnTest, LevelUpMakesSpecialsMoreFrequent) {
    Main* m = StartGame({.noSpecials = false});
    float bomb = m->_theBombPurcentToAppear, freeze = m->_theFreezePurcentToAppear;
    m->UpdatePowers(1.5f);
    EXPECT_FLOAT_EQ(m->_theBombPurcentToAppear, bomb * 1.5f);
    EXPECT_FLOAT_EQ(m->_theFreezePurcentToAppear, freeze * 1.6f);
}

TEST(SpawnTest, SceneSpawnsSpecialsNowAndThen) {
    Main* m = StartGame({.noSpecials = false});
    Grid cells(100, std::vector<engine::Ref<engine::Object>>(100));
    m->DoEmptyDown(cells);
    int specials = 0;
    for (auto& col : cells)
        for (auto& o : col) specials += m->SpecialKindOf(o.get()) != thePlayingEffect::None;
    // Close to one new gem in a hundred: with three to five new gems a move,
    // one move in twenty or so brings a special gem.
    EXPECT_GT(specials, 60);
    EXPECT_LT(specials, 200);
}

}  // namespace
}  // namespace jewel::testing
