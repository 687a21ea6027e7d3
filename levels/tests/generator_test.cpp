// The level generator: its combinations, the button grid, the top-up, and
// the shipped catalogue made again from its seeds.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <filesystem>
#include "levels/catalogue.h"
#include "levels/generator_data.h"
#include "levels/level_random.h"
#include "levels/tests/scripted_random.h"
#include "support/program.h"

namespace puzzle {
namespace {

using F = Fishka;
// o0 .. o5 stand for distinct features.
const std::vector<Fishka> kOrder{F::Figur1, F::Fon, F::Figur2, F::Box, F::Rings, F::Chain};

// Keeps just the feature list of each level, in order, so a whole run can be compared at once.
// Numbers and derived values drop out here, so the caller checks levelGame separately.
std::vector<std::vector<Fishka>> Shapes(const std::vector<LevelM3>& levels) {
    std::vector<std::vector<Fishka>> out;
    for (const LevelM3& l : levels) out.push_back(l.fishkas.view());
    return out;
}

TEST(LevelGenerate, CombinationsWithoutRepeatRuns) {
    struct Case {
        int x, y;
        bool last;
        std::vector<std::vector<int>> shapes;  // indices into the order
        // The same shapes as Calcul2 spells them, one digit per index: {1, 2, 3, 3} is "1233".
        std::vector<std::string> strings;
    };
    // With last set, every expected shape ends in y: (1, 3) gives 13, 23, 123 and 1233, while (2,
    // 3) without it also keeps the bare 2. A doubled y, as in 011, is expected at this stage;
    // repeats go later, when RewriteLevel derives the level.
    const std::vector<Case> cases{
        {3, 3, true, {{3}}, {"3"}},
        {3, 3, false, {{3}}, {"3"}},
        {2, 3, false, {{2}, {2, 3}}, {"2", "23"}},
        {1, 3, true, {{1, 3}, {2, 3}, {1, 2, 3}, {1, 2, 3, 3}}, {"13", "23", "123", "1233"}},
        {0, 1, true, {{0, 1}, {0, 1, 1}}, {"01", "011"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ".." + std::to_string(c.y) + (c.last ? " last" : ""));
        LevelGenerate gen;
        gen.orderFish = kOrder;
        // At 0 even the lowest draw asks for no repeat run. The next test uses 50, where a draw of
        // 0 asks for one and 99 does not.
        gen.specZoneStart = 0;
        testing::ScriptedRandom r;  // every draw its range's low end: no repeat runs of Calcul2 either
        // Declared after r, so it is destroyed first and r outlives its use.
        UseLevelRandom use(r);
        std::vector<std::vector<Fishka>> want;
        for (const auto& s : c.shapes) {
            std::vector<Fishka> f;
            for (int i : s) f.push_back(kOrder[static_cast<size_t>(i)]);
            want.push_back(f);
        }
        // Both runs use one generator, a before b, so anything the first run left behind in gen
        // would show up as a difference in b.
        std::vector<LevelM3> a = gen.CalculLevels(c.x, c.y, c.last), b = gen.CalculLevels(c.x, c.y, c.last);
        EXPECT_EQ(Shapes(a), want);
        EXPECT_EQ(Shapes(b), want);                            // the same on every run
        for (const LevelM3& l : a) EXPECT_EQ(l.levelGame, 0);  // blank records
        EXPECT_EQ(gen.Calcul2(c.x, c.y, c.last), c.strings);
    }
}

TEST(LevelGenerate, ARepeatRunAppendsTheSameRangeAgain) {
    LevelGenerate gen;
    gen.orderFish = kOrder;
    gen.specZoneStart = 50;
    testing::ScriptedRandom r;
    // (2, 3, false): [o2], then [o2] + the inner (3, 3) run; its draw (0) asks for a repeat
    // run over the same range, whose own draw (99) does not.
    r.ints = {0, 99};
    UseLevelRandom use(r);
    std::vector<LevelM3> l = gen.CalculLevels(2, 3, false);
    // The two shapes of the plain (2, 3, false) run, written twice in the same order: a repeat run
    // appends its shapes and does not merge them with equal ones.
    std::vector<std::vector<Fishka>> want{{F::Figur2}, {F::Figur2, F::Box}, {F::Figur2}, {F::Figur2, F::Box}};
    EXPECT_EQ(Shapes(l), want);
}

TEST(LevelGenerate, ButtonsSitOnTheGridOfTheirWorld) {
    LevelGenerate gen;
    gen.orderFish = kOrder;
    gen.worldIn = true;
    // A world takes a hundred buttons, so indices 0 to 99 belong to the first origin and 100 is
    // the first button of the second.
    gen.worlds = {{10, 20, 0}, {-5, 3, 0}};
    gen.offRight = 1;
    // The number of columns. Index 4 falls in column 4 % 3 = 1 of row 4 / 3 = 1, which is the
    // offset (1, -1) checked below.
    gen.k_offRight = 3;
    // Built with number 0 on purpose: the callback expects i + 1, so CreLevelGO has to number the
    // record before it reports the button.
    for (int i = 0; i < 101; ++i) gen.listFishks.push_back(LevelM3(0));
    for (auto& l : gen.listFishks) l.fishkas.push_back(F::Zoner);
    std::vector<engine::Vec3> at(101);
    // -1 means no button was reported for that index; the last check relies on it.
    std::vector<int> worldOf(101, -1);
    gen.onButton = [&](int i, int w, engine::Vec3 p, const LevelM3& level) {
        at[static_cast<size_t>(i)] = p;
        worldOf[static_cast<size_t>(i)] = w;
        EXPECT_EQ(level.levelGame, i + 1);
    };
    for (int i : {0, 4, 100}) gen.CreLevelGO(i);
    const engine::Vec3 first = engine::Vec3{10, 20, 0} + engine::Vec3{-0.25f, -1.8f, 0};
    EXPECT_NEAR(engine::Vec3::Distance(at[0], first), 0, 1e-5f);
    EXPECT_NEAR(engine::Vec3::Distance(at[4], first + engine::Vec3{1, -1, 0}), 0, 1e-5f);
    // The grid starts over in each world: index 100 has the same offset from its origin as index 0
    // has from the first.
    EXPECT_NEAR(engine::Vec3::Distance(at[100], engine::Vec3{-5, 3, 0} + engine::Vec3{-0.25f, -1.8f, 0}), 0, 1e-5f);
    EXPECT_EQ(worldOf[100], 1);
    // With no grid width every button of a world shares row 0.
    EXPECT_NEAR(engine::Vec3::Distance(LevelGenerate::GridOffset(7, 1, 0), {-0.25f + 7, -1.8f, 0}), 0, 1e-5f);
    // A world that is not there gets no button.
    gen.worlds.resize(1);
    // The earlier call left 1 here. Putting the mark back lets the final check tell "callback not
    // called" from an old result.
    worldOf[100] = -1;
    gen.CreLevelGO(100);
    EXPECT_EQ(worldOf[100], -1);
}

std::string AssetsDir() { return fmt::format("{}/assets/puzzle", GAMEBOX_SOURCE_DIR); }

TEST(LevelGenerate, TopUpReachesAThousandWithNumbersInOrder) {
    LevelGenerate gen;
    std::string error;
    ASSERT_TRUE(LoadGeneratorData(AssetsDir(), gen, error)) << error;
    gen.worlds.resize(12, gen.worlds.back());  // room for the last batch's overflow
    Catalogue c;
    GenerateCatalogue(gen, 77, c);
    const size_t first = c.levels.size();
    // More than 100 means that generation crossed from one world into the next; fewer than 1000
    // leaves the top-up something to add.
    ASSERT_GT(first, 100u);
    ASSERT_LT(first, 1000u);
    TopUpCatalogue(gen, 78, c);
    // At least, not exactly: levels arrive in batches, and with twelve worlds the last batch may
    // run past the thousand.
    ASSERT_GE(c.levels.size(), 1000u);
    // Numbers follow the position from 1, with no gap or restart where the topped-up levels join
    // the generated ones.
    for (size_t i = 0; i < c.levels.size(); ++i) ASSERT_EQ(c.levels[i].levelGame, static_cast<int>(i) + 1);
    for (const LevelM3& l : c.levels) {
        // These hold for every level whatever was drawn: seven target slots, and moves kept within
        // 0 to 100.
        EXPECT_EQ(l.needFigureStart.size(), 7u);
        EXPECT_GE(l.movesStart, 0);
        EXPECT_LE(l.movesStart, 100);
    }
    // Topping up a full catalogue adds nothing.
    const size_t full = c.levels.size();
    TopUpCatalogue(gen, 79, c);
    EXPECT_EQ(c.levels.size(), full);
}

// catalogue-raw.json is the generator's output as it stands (the game ships
// the tuned catalogue.json made from it by levelgen tune).
TEST(Catalogue, TheRawCatalogueIsMadeAgainFromItsSeeds) {
    const std::string shipped = harness::ReadAll(AssetsDir() + "/catalogue-raw.json");
    Catalogue c;
    std::string error;
    ASSERT_TRUE(ParseCatalogue(shipped, c, error)) << error;
    EXPECT_GE(c.count(), 1000);
    EXPECT_EQ(c.worldCount(), 10);
    EXPECT_EQ(c.count(), 100 * c.worldCount());
    LevelGenerate gen;
    ASSERT_TRUE(LoadGeneratorData(AssetsDir(), gen, error)) << error;
    Catalogue again;
    GenerateCatalogue(gen, c.seed, again);
    for (uint64_t s : c.topUps) TopUpCatalogue(gen, s, again);
    EXPECT_TRUE(CatalogueText(again) == shipped)
        << "regenerate with levelgen generate/top-up and the seeds in the file";
    // And it reads back as it was written.
    Catalogue back;
    ASSERT_TRUE(ParseCatalogue(CatalogueText(again), back, error)) << error;
    EXPECT_EQ(CatalogueText(back), shipped);
}

TEST(LevelGenerate, NoLevelGetsFewerMovesThanItCanBePlayedWith) {
    // Level 668 (Ops, Zoner): the lower bound of the moves is below 0, the
    // features add none, so the derivation gives 0 moves; the generator's
    // button gets the fewest a level is given. A level with more keeps them.
    struct Case {
        int level;
        std::vector<Fishka> features;
        bool mended;
    };
    const std::vector<Case> cases{{668, {F::Ops, F::Zoner}, true}, {1, {F::Figur1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelGenerate gen;
        gen.worldIn = false;
        LevelM3 entry;
        entry.fishkas.vec() = c.features;
        gen.listFishks.assign(static_cast<size_t>(c.level), entry);
        gen.CreLevelGO(c.level - 1);
        ASSERT_FALSE(gen.levels.empty());
        const LevelM3& l = gen.levels.back();
        if (c.mended) EXPECT_EQ(l.movesStart, LevelGenerate::kFewestMoves);
        else EXPECT_GT(l.movesStart, LevelGenerate::kFewestMoves);
        LevelM3 raw = entry;
        raw.movesStart = 0;
        EXPECT_EQ(LevelGenerate::MendMoves(raw), true);
        EXPECT_EQ(raw.movesStart, LevelGenerate::kFewestMoves);
        EXPECT_FALSE(LevelGenerate::MendMoves(raw));
    }
}

TEST(Catalogue, DamagedFilesAreRefusedWithAReason) {
    // The smallest catalogue the cases need: one world holding one level, numbered 1, with one
    // feature. The damaged texts are made from it.
    const std::string good = CatalogueText([] {
        Catalogue c;
        c.worlds = {{0, 0, 0}};
        LevelM3 l(1);
        l.fishkas.push_back(F::Zoner);
        l.RewriteLevel(1, {}, {}, {}, {});
        c.levels.push_back(l);
        return c;
    }());
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const std::vector<Case> cases{
        {"empty", "", "truncated"},
        {"truncated", good.substr(0, good.size() / 2), "truncated"},
        {"not JSON", "{\"format\": nope}", "not valid JSON"},
        {"another file", "{\"levels\": []}", "not a level catalogue"},
        {"a level numbered wrong",
         [&] {
             // 13 is the length of "levelGame":1 with its quotes. If the writer's spacing changed,
             // find would return npos and replace would throw, so the case cannot go on with
             // undamaged text.
             std::string t = good;
             t.replace(t.find("\"levelGame\":1"), 13, "\"levelGame\":5");
             return t;
         }(),
         "numbered 5"},
        {"an unknown feature",
         [&] {
             // The text stays valid JSON with the right header, so only the lookup of the feature
             // name can refuse it.
             std::string t = good;
             t.replace(t.find("\"Zoner\""), 7, "\"Magic\"");
             return t;
         }(),
         "unknown feature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue out;
        // A marker value: a parse that filled out before it failed would overwrite it.
        out.seed = 42;
        std::string error;
        EXPECT_FALSE(ParseCatalogue(c.text, out, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(out.seed, 42u);  // untouched
    }
    // The undamaged text must parse, or the refusals above would prove nothing about the damage.
    Catalogue ok;
    std::string error;
    EXPECT_TRUE(ParseCatalogue(good, ok, error)) << error;
    // A load that fails must leave the caller's list as it was, here with its single level.
    std::vector<LevelM3> levels{LevelM3(3)};
    EXPECT_FALSE(LoadCatalogue("/nonexistent/catalogue.json", levels, error));
    EXPECT_EQ(levels.size(), 1u);
}

}  // namespace
}  // namespace puzzle
