// Random play as CI and a developer run it: the real binary. A clean run
// exits 0; a broken invariant stops the run with the scene, the seed, the
// frame and the check that failed, exit 1. Faults are made here by a replayed
// script whose `set` event breaks one game rule.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Result {
    int status = -1;
    std::string out;
};

Result Gamebox(const std::string& args) {
    std::string cmd = GAMEBOX_BIN;
    cmd.append(" ").append(args).append(" 2>&1");
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class SoakTest : public ::testing::Test {
 protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gamebox-soak-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SoakTest, CleanRunExitsZeroAndWritesNothing) {
    Result r = Gamebox("--headless --soak --scene merge/Merge --frames 600 --seed 4 --fault-script " +
                       (dir / "f.json").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("soak: 1 scenes, 600 frames each, seed 4: clean"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir / "f.json"));
}

TEST_F(SoakTest, BrokenRuleStopsTheRunAtItsFrame) {
    struct Case {
        std::string scene, set, expect;
    };
    for (const Case& c : std::vector<Case>{
             {"jewel/Rush", R"("object": "Main", "component": "Main", "field": "_scoreTotal", "value": -5)",
              "jewel/Rush seed 3 frame 40: jewel: score never falls: the score fell from 0 to -5"},
             {"puzzle/Game", R"("object": "GameManager", "component": "GlobalM", "field": "moves", "value": -1)",
              "puzzle/Game seed 3 frame 40: puzzle: moves and score: -1 moves left"},
         }) {
        fs::path script = dir / "s.json";
        std::ofstream(script) << R"([{"frame": 10, "type": "tap", "pos": [360, 200]}, {"frame": 40, "type": "set", )"
                              << c.set << "}]";
        Result r =
            Gamebox("--headless --soak --scene " + c.scene + " --frames 200 --seed 3 --script " + script.string());
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("gamebox: soak: " + c.expect), std::string::npos) << r.out;
    }
}

}  // namespace
