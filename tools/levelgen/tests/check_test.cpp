// levelgen check: the walls of small made-up levels, the raw catalogue's
// first wall, and the verb's table and exit status.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "levels/catalogue.h"
#include "tools/levelgen/check.h"

namespace levelgen {
namespace {

using puzzle::LevelM3;

// Builds a level from just the fields these tests vary. Entries of need fill the seven targets
// from the front and the rest stay at -1, so need may hold at most seven. The cases below show the
// places: index 1 is reported as "colour 1", 5 as "grid" and 6 as "box".
LevelM3 Level(int n, int moves, bool score, int winScore, std::vector<int> need, int rings = 0) {
    LevelM3 l(n);
    l.movesStart = moves;
    l.scoreToWinStart = score;
    l.winScoreStart = winScore;
    l.needFigureStart = puzzle::SharedList<int>::Filled(7, -1);
    for (size_t i = 0; i < need.size(); ++i) l.needFigureStart[i] = need[i];
    l.ringsStart = rings;
    return l;
}

// Round rates that make the limits easy to work out. Over 20 moves they allow a score of 2000, 60
// pieces of a colour, 20 grid cells, 10 boxes and 2 rings; the cases sit on these limits or just
// past them.
const PlayRates kPlay{100, 3, 1, 0.5, 0.1, 5};

TEST(Check, FlagsEveryKindOfWall) {
    struct Case {
        const char* name;
        LevelM3 level;
        std::vector<std::string> walls;
    };
    // Two colours at 60 each pass together, so colour targets are not added up against the limit
    // of 60.
    const std::vector<Case> cases{
        {"a score level within reach", Level(1, 20, true, 2000, {}), {}},
        {"a score level beyond it", Level(1, 20, true, 2001, {}), {"score"}},
        {"targets within reach", Level(1, 20, false, 2000, {60, -1, 60, -1, -1, 20, 10}, 2), {}},
        {"one colour too many", Level(1, 20, false, 2000, {-1, 61, 40}), {"colour 1"}},
        {"grid cells and boxes", Level(1, 20, false, 2000, {-1, -1, -1, -1, -1, 21, 11}), {"grid", "box"}},
        {"rings", Level(1, 20, false, 2000, {40}, 3), {"rings"}},
        {"the first star", Level(1, 20, false, 5001, {40}), {"stars"}},
        {"a score level's targets do not count", Level(1, 20, true, 100, {900, -1, -1, -1, -1, 99}, 9), {}},
        {"too few moves", Level(1, 4, false, 10, {1}), {"moves"}},
        {"no moves", Level(1, 0, true, 0, {}), {"moves"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckResult r = CheckLevels({c.level}, kPlay);
        std::vector<std::string> got;
        for (const Wall& w : r.walls) got.push_back(w.what);
        // Compares the order too: the grid wall must come before the box wall.
        EXPECT_EQ(got, c.walls);
        // Each case is checked alone as level 1, so the first wall is either 1 or, with no wall,
        // 0.
        EXPECT_EQ(r.firstWall, c.walls.empty() ? 0 : 1);
    }
}

// Levels 2 and 4 are walls. Level 3 could be won, yet it counts as out of reach because it lies
// behind level 2, and the table must still list the 0 moves of level 4.
TEST(Check, TheFirstWallClosesTheLevelsAfterIt) {
    CheckResult r = CheckLevels({Level(1, 20, true, 100, {}), Level(2, 20, true, 9000, {}),
                                 Level(3, 20, true, 100, {}), Level(4, 0, true, 100, {})},
                                kPlay);
    ASSERT_EQ(r.walls.size(), 2u);
    EXPECT_EQ(r.firstWall, 2);
    const std::string table = CheckTable(r);
    EXPECT_NE(table.find("first wall: level 2, so levels 3 to 4 cannot be reached"), std::string::npos) << table;
    EXPECT_NE(table.find("0 moves"), std::string::npos) << table;
    EXPECT_NE(CheckTable(CheckLevels({Level(1, 20, true, 100, {})}, kPlay)).find("no wall in 1 levels"),
              std::string::npos);
}

std::string Assets() { return fmt::format("{}/assets/puzzle", GAMEBOX_SOURCE_DIR); }

TEST(Check, TheRawCatalogueHasWallsTheShippedOneNone) {
    std::vector<LevelM3> raw, shipped;
    std::string error;
    // An assertion rather than an expectation, since the indexing below needs a loaded list.
    ASSERT_TRUE(puzzle::LoadCatalogue(fmt::format("{}/catalogue-raw.json", Assets()), raw, error)) << error;
    CheckResult r = CheckLevels(raw, MeasuredPlayRates());
    // Pins the measured rates together with the catalogue file: a change to either can move this
    // number.
    EXPECT_EQ(r.firstWall, 122);  // three colour targets of 141 in 43 moves
    // Before the generator's mend, nine levels derived 0 moves.
    for (int n : {666, 668, 767, 919, 930, 942, 944, 945, 947}) raw[static_cast<size_t>(n - 1)].movesStart = 0;
    // The second check runs on the altered copy in memory; the file keeps its moves.
    r = CheckLevels(raw, MeasuredPlayRates());
    std::vector<int> noMoves;
    // A level with too few moves is also reported as "moves", so asks == 0 singles out those with
    // none.
    for (const Wall& w : r.walls)
        if (w.what == "moves" && w.asks == 0) noMoves.push_back(w.level);
    EXPECT_EQ(noMoves, (std::vector<int>{666, 668, 767, 919, 930, 942, 944, 945, 947}));

    ASSERT_TRUE(puzzle::LoadCatalogue(fmt::format("{}/catalogue.json", Assets()), shipped, error)) << error;
    r = CheckLevels(shipped, MeasuredPlayRates());
    EXPECT_TRUE(r.walls.empty()) << CheckTable(r);
}

// Runs the real program through the shell and returns its exit status, or -1 when it did not exit
// normally. Standard error goes to the same file as standard output, so out holds error messages
// as well.
int Levelgen(const std::string& args, std::string& out) {
    const std::string path = (std::filesystem::temp_directory_path() / "levelgen_check_out.txt").string();
    int rc = std::system(fmt::format("{} {} >{} 2>&1", LEVELGEN_BIN, args, path).c_str());
    std::ifstream in(path);
    out.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(path);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The status is 0 without a wall, 1 with one, and 2 when the file cannot be read or the arguments
// are not exactly one file.
TEST(Check, TheVerbsStatusSaysWhetherThereIsAWall) {
    std::string out;
    EXPECT_EQ(Levelgen("check " + Assets() + "/catalogue-raw.json", out), 1);
    EXPECT_NE(out.find("first wall: level 122"), std::string::npos) << out;
    EXPECT_EQ(Levelgen("check " + Assets() + "/catalogue.json", out), 0) << out;
    EXPECT_EQ(Levelgen("check /nonexistent/catalogue.json", out), 2);
    // Searching backwards from position 0 can match only at the start, so the message must open
    // the output.
    EXPECT_EQ(out.rfind("levelgen: /nonexistent/catalogue.json: ", 0), 0u) << out;
    EXPECT_EQ(Levelgen("check", out), 2);
    EXPECT_EQ(Levelgen("check a b", out), 2);
}

}  // namespace
}  // namespace levelgen
