// levelgen tune: the target curve's rules, the adjusted record, the star
// reference, the pass figures of a report, and the tuner run twice on a tiny
// catalogue giving the same bytes.
#include "tools/levelgen/tune.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include "levels/catalogue.h"
#include "support/program.h"
#include "tools/levelgen/report_table.h"
#include "tools/levelgen/tune_curve.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;

// A world is 100 levels long here, and "world N" rules look at the position inside it, so they
// repeat in each world, while "level N" names a single level.
TEST(TargetCurve, LaterRulesWinAndPositionsCountWithinAWorld) {
    TargetCurve c;
    std::string error;
    ASSERT_TRUE(ParseTargetCurve("# a curve\nall 0.7\nworld every 5 0.5  # harder\nworld 100 0.3\nworld 1-3 0.9\n"
                                 "level 10 0.2\n",
                                 c, error))
        << error;
    // Level 10 is a multiple of 5, but its own later rule gives 0.2; 110 has the same position in
    // its world and keeps 0.5. Level 100 matches "every 5" too, and the later "world 100" rule
    // gives 0.3, as it does for 200. Level 101 is position 1 again: 0.9.
    const std::vector<std::pair<int, double>> want{{1, 0.9},   {3, 0.9},   {4, 0.7},   {5, 0.5}, {10, 0.2},
                                                   {100, 0.3}, {101, 0.9}, {105, 0.5}, {110, 0.5}, {200, 0.3}};
    for (auto [n, rate] : want) {
        // Starts outside the range of rates, so a call that returns true without setting it is
        // noticed.
        double got = -1;
        ASSERT_TRUE(c.Target(n, got)) << n;
        EXPECT_DOUBLE_EQ(got, rate) << n;
    }
    // Parsed into the curve used above: the old "all" rule must be gone, or level 1 would still
    // get a target.
    ASSERT_TRUE(ParseTargetCurve("level 2-3 0.5", c, error));
    double r = 0;
    EXPECT_FALSE(c.Target(1, r)) << "no rule names level 1";

    const std::vector<std::pair<std::string, std::string>> bad{
        {"", "no rule"},
        {"# only a comment\n", "no rule"},
        {"all 1.5", "line 1"},
        {"all 0.5\nworld 0-3 0.5", "line 2"},
        {"world 5-3 0.5", "line 1"},
        {"world every 0 0.5", "line 1"},
        {"levels 1 0.5", "line 1"},
        {"all -0.1", "line 1"},
        {"level 1 0.5 0.6", "line 1"},
    };
    for (const auto& [text, why] : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseTargetCurve(text, c, error));
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST(Tune, AnAdjustedRecordHasArraysOfItsOwn) {
    puzzle::LevelM3 raw(7);
    raw.movesStart = 20;
    raw.scoreToWinStart = false;
    raw.winScoreStart = 3000;
    // Holds each kind of entry: -1 and 0, which scaling must leave alone, and counts that divide
    // evenly or not.
    raw.needFigureStart = puzzle::SharedList<int>(std::vector<int>{40, -1, 3, -1, -1, 1, 0});
    raw.ringsStart = 10;
    puzzle::LevelM3 l = Adjusted(raw, 55, 50);
    EXPECT_EQ(l.movesStart, 55);
    // At 50 percent with halves rounded up: 40 gives 20, 3 gives 2, and 1 stays 1.
    EXPECT_EQ(l.needFigureStart.view(), (std::vector<int>{20, -1, 2, -1, -1, 1, 0}));
    EXPECT_EQ(l.ringsStart, 5);
    EXPECT_EQ(l.winScoreStart, 3000) << "a target level's score is its star reference, not a target";
    EXPECT_EQ(raw.needFigureStart.view(), (std::vector<int>{40, -1, 3, -1, -1, 1, 0})) << "the raw record is untouched";
    raw.scoreToWinStart = true;
    // With the score as the goal it is scaled like the other targets: a quarter of 3000.
    EXPECT_EQ(Adjusted(raw, 20, 25).winScoreStart, 750);
}

TEST(Tune, TheStarReferenceGivesABareWinOneStar) {
    // No wins, so there is nothing to derive a score from, and 0 stands for no reference.
    Totals none;
    EXPECT_EQ(StarReference(none), 0);
    // Wins of 1000 points each: the reference is the score itself.
    Totals same;
    // The spread is 0, so the first-star bound would allow 1000 / 0.4 = 2500; the mean is the
    // smaller bound and wins.
    same.wins = 4, same.winScore = 4000, same.winScoreSquares = 4 * 1000 * 1000;
    EXPECT_EQ(StarReference(same), 1000);
    // Wins of 900 and 1100: mean 1000, spread 100; the first star at 0.4 of the
    // reference stays under 1000 - 1.645 x 100.
    Totals spread;
    // The mean of the squares is 1010000; less 1000 squared that leaves 10000, whose root is the
    // spread of 100.
    spread.wins = 2, spread.winScore = 2000, spread.winScoreSquares = 900 * 900 + 1100 * 1100;
    const int ref = StarReference(spread);
    EXPECT_EQ(ref, 1200);  // the mean and two spreads: the best wins earn three stars
    EXPECT_LE(0.4 * ref, 1000 - 1.645 * 100);
}

TEST(Tune, StarsFollowSkill) {
    // The level manager's shares, in single precision: 0.4, 0.7 and 1.0.
    const std::vector<std::tuple<int, int, int>> stars{{0, 1000, 0},   {399, 1000, 0}, {400, 1000, 1}, {699, 1000, 1},
                                                       {700, 1000, 2}, {999, 1000, 2}, {1000, 1000, 3}, {5000, 1000, 3},
                                                       {7, 10, 2},     {4, 10, 1}};
    // Both sides of each limit are covered. The pair 4 of 10 depends on single precision: the
    // double 0.4 lies just below the float 0.4 and would miss the star.
    for (auto [score, ref, want] : stars) EXPECT_EQ(StarsOf(score, ref), want) << score << " of " << ref;

    auto runs = [](std::initializer_list<std::pair<int, bool>> l) {
        std::vector<RunScore> v;
        for (auto [score, won] : l) v.push_back({score, won});
        return v;
    };
    // Greedy wins of 1000 to 1900, one loss; strong wins of 2000 to 3000.
    std::vector<RunScore> greedy;
    for (int i = 0; i < 10; ++i) greedy.push_back({1000 + 100 * i, true});
    // The loss stays out of the count of starred wins but does weigh in the mean, which is taken
    // over 11 runs.
    greedy.push_back({600, false});
    const std::vector<RunScore> strong = runs({{2000, true}, {2500, true}, {3000, true}, {2800, true}});
    const int ref = SkillStarReference(greedy, strong, 100000);
    ASSERT_GT(ref, 0);
    int greedyStarred = 0, strongThree = 0;
    double greedyMean = 0, strongMean = 0;
    for (const RunScore& r : greedy) {
        greedyStarred += r.won && StarsOf(r.score, ref) > 0;
        greedyMean += StarsOf(r.score, ref) / static_cast<double>(greedy.size());
    }
    for (const RunScore& r : strong) {
        strongThree += StarsOf(r.score, ref) == 3;
        strongMean += StarsOf(r.score, ref) / static_cast<double>(strong.size());
    }
    EXPECT_GE(greedyStarred, 10) << "every bare win of the tuned bot earns a star (95 % of 10 wins is all)";
    EXPECT_GE(strongThree, 1);
    // At a reference of 2500 the strong runs earn 2, 3, 3 and 3 stars, a mean of 2.75; the greedy
    // ones earn 12 over 11 runs, about 1.09.
    EXPECT_GT(strongMean, greedyMean + 1) << ref;
    EXPECT_LE(ref, 2500) << "the weakest greedy win, 1000, still earns its star";

    // The cap holds; with nothing won, the stronger loss still leads by as
    // much as it can (two stars: 3 to 1 from 143 to 200, 2 to 0 from 251 to
    // 285), at the largest such reference.
    EXPECT_LE(SkillStarReference(greedy, strong, 1800), 1800);
    // With no wins on either side the two conditions on won runs do not apply, and the gap in mean
    // stars decides alone.
    EXPECT_EQ(SkillStarReference(runs({{100, false}}), runs({{200, false}}), 600), 285);
    // A strong run that won must be able to earn three stars.
    const int r2 = SkillStarReference(runs({{1000, true}}), runs({{900, true}, {100, false}}), 100000);
    EXPECT_EQ(StarsOf(900, r2), 3);
    EXPECT_GT(StarsOf(1000, r2), 0);
}

TEST(PassFigures, IntervalAttemptsAndTheShareThatReachesEachLevel) {
    EXPECT_DOUBLE_EQ(EventualPass(0, 0.8), 0);
    EXPECT_DOUBLE_EQ(EventualPass(1, 0.8), 1);
    // The second argument acts as the chance of trying again after a loss: 0.5 + 0.5 x 0.8 x 0.5
    // and so on sums to 0.5 / (1 - 0.4).
    EXPECT_NEAR(EventualPass(0.5, 0.8), 0.5 / 0.6, 1e-12);
    EXPECT_DOUBLE_EQ(EventualPass(0.5, 0), 0.5);
    ReportTable t;
    t.settings.levels = {1, 2, 3};
    t.settings.bots = {"greedy"};
    // One row for each level, as there is one bot.
    t.rows.resize(3);
    t.rows[0].runs = 10, t.rows[0].wins = 5;
    t.rows[1].runs = 10, t.rows[1].wins = 0;
    t.rows[2].runs = 12, t.rows[2].wins = 4, t.rows[2].errors = 2;
    std::istringstream in(PassCsv(t));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "level,world,bot,runs,wins,win_rate,win_low,win_high,attempts_per_win,reach");
    // The limits are those of a 95 percent Wilson interval, which stays between 0 and 1 and keeps
    // a width even at 0 wins of 10, as the next row shows.
    EXPECT_EQ(lines[1], "1,0,greedy,10,5,0.500,0.237,0.763,2.00,1.0000");
    // No wins leave the attempts empty, since no number fits. The reach is the eventual pass of
    // level 1 at a rate of 0.5: 0.5 / 0.6 = 0.8333.
    EXPECT_EQ(lines[2], "2,0,greedy,10,0,0.000,0.000,0.278,,0.8333");
    // The 2 runs with errors are left out of the rate, 4 / 10 and not 4 / 12, though the runs
    // column still says 12.
    EXPECT_EQ(lines[3], "3,0,greedy,12,4,0.400,0.168,0.687,2.50,0.0000") << "no one passes level 2";
}

// Returns the tool's exit status, or -1 if it did not exit normally, which no check here expects.
// Its error text is dropped.
int Levelgen(const std::string& args) {
    int rc = std::system((std::string(LEVELGEN_BIN) + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(Tune, TheSameInputsGiveTheSameBytes) {
    const fs::path dir = fs::temp_directory_path() / ("levelgen_tune_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    puzzle::Catalogue raw;
    std::string error;
    ASSERT_TRUE(puzzle::ReadCatalogueFile(std::string(GAMEBOX_SOURCE_DIR) + "/assets/puzzle/catalogue-raw.json", raw,
                                          error))
        << error;
    // Two levels and few runs keep the two full tunings short.
    raw.levels.resize(2);
    std::ofstream(dir / "raw.json") << puzzle::CatalogueText(raw);
    std::ofstream(dir / "target.txt") << "all 0.5\n";
    // Ends with "--out " so that each call only has to append its output path.
    const std::string common = (dir / "raw.json").string() + " " + (dir / "target.txt").string() +
                               " --runs 3 --star-runs 2 --frames 3000 --seed 4 --out ";
    ASSERT_EQ(Levelgen("tune " + common + (dir / "a.json").string() + " --jobs 2"), 0);
    // Another number of workers than the first call, so the bytes must not depend on how the runs
    // are shared out or in what order they finish.
    ASSERT_EQ(Levelgen("tune " + common + (dir / "b.json").string() + " --jobs 3 --diff " + (dir / "b.txt").string()),
              0);
    const std::string a = harness::ReadAll(dir / "a.json");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, harness::ReadAll(dir / "b.json"));
    // The first call gave no --diff, so its diff must be found under the name derived from the
    // output: a.json gives a-tune.txt.
    const std::string diffA = harness::ReadAll(dir / "a-tune.txt"), diffB = harness::ReadAll(dir / "b.txt");
    EXPECT_NE(diffA.find("pass_before"), std::string::npos) << diffA;
    // Compares from the first newline on, which leaves the header line out.
    EXPECT_EQ(diffA.substr(diffA.find('\n')), diffB.substr(diffB.find('\n'))) << "the header names the output";
    puzzle::Catalogue tuned;
    ASSERT_TRUE(puzzle::ParseCatalogue(a, tuned, error)) << error;
    EXPECT_EQ(tuned.count(), 2);
    EXPECT_EQ(tuned.seed, raw.seed);

    // Bad input: one line, status 2, nothing written.
    std::ofstream(dir / "bad.txt") << "all 2\n";
    EXPECT_EQ(Levelgen("tune " + (dir / "raw.json").string() + " " + (dir / "bad.txt").string() + " --out " +
                       (dir / "c.json").string()),
              2);
    // The target file is missing here; in the next call the files are good and the bot's name is
    // not.
    EXPECT_EQ(Levelgen("tune " + (dir / "raw.json").string() + " --out " + (dir / "c.json").string()), 2);
    EXPECT_EQ(Levelgen("tune " + common + (dir / "c.json").string() + " --bot nobody"), 2);
    // One check for the three refused calls, all of which name c.json.
    EXPECT_FALSE(fs::exists(dir / "c.json"));
    fs::remove_all(dir);
}

// The game plays the shipped (tuned) catalogue: a won target level shows a star.
TEST(Tune, AWonLevelOfTheShippedCatalogueShowsAStar) {
    int wins = 0;
    // Three levels with four seeds each: 12 games.
    for (int level : {1, 2, 8})
        for (int seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            const std::string cmd = std::string(GAMEBOX_BIN) + " --headless --bot greedy --level " +
                                    std::to_string(level) + " --seed " + std::to_string(seed);
            FILE* p = popen(cmd.c_str(), "r");
            ASSERT_NE(p, nullptr);
            char buf[256] = {};
            // With no output at all the line is empty and the game counts as not won.
            std::string line = fgets(buf, sizeof buf, p) ? buf : "";
            pclose(p);
            if (line.find(": won ") == std::string::npos) continue;
            ++wins;
            EXPECT_EQ(line.find("stars=0"), std::string::npos) << line;
        }
    // Lost games are skipped above, so without this floor of 6 in 12 the test could pass having
    // checked nothing.
    EXPECT_GE(wins, 6) << "the first levels are meant to be won";
}

}  // namespace
}  // namespace levelgen
