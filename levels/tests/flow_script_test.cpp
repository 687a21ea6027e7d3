// The same flow as a person at the headless command line would drive it:
// gamebox --headless with an input script, then the state dump read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/core/inspect.h"

namespace {

namespace fs = std::filesystem;

TEST(FlowScript, MenuLevelSelectGameNextMenuAndPlayAgain) {
    const fs::path dir = fs::temp_directory_path() / ("flow-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Frames: Play; world 1; level 1; win; next level; menu; Play again; world 1 again.
    std::ofstream(dir / "flow.json") << R"([
      {"frame": 20, "type": "tap", "pos": [360, 650]},
      {"frame": 80, "type": "tap", "world": [0, 2.45, 0]},
      {"frame": 200, "type": "tap", "world": [-1.3, 0.65, 0]},
      {"frame": 300, "type": "call", "object": "GameManager", "component": "GlobalM", "op": "Win"},
      {"frame": 320, "type": "call", "object": "GameManager", "component": "GlobalM", "op": "ClickNextLevel"},
      {"frame": 420, "type": "call", "object": "GameManager", "component": "GlobalM", "op": "ClickMenu"},
      {"frame": 480, "type": "tap", "pos": [360, 650]},
      {"frame": 540, "type": "tap", "world": [0, 2.45, 0]}
    ])";
    const std::string cmd = std::string(GAMEBOX_BIN) + " --headless --scene puzzle/MainMenu --frames 700 --ads never" +
                            " --data-dir " + (dir / "data").string() + " --script " + (dir / "flow.json").string() +
                            " --dump " + (dir / "dump.json").string() + " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0);
    std::ifstream in(dir / "dump.json");
    engine::Json dump = engine::Json::parse(in);
    std::vector<std::string> scenes;
    for (auto& s : dump["scenes"]) scenes.push_back(s["name"].get<std::string>());
    EXPECT_EQ(scenes, (std::vector<std::string>{"DontDestroyOnLoad", "Empty", "LevelSelect"}));
    EXPECT_EQ(dump["settings"]["Win1"], 1);
    // The scratch scene holds world groups of this visit only (one copy each), nothing of the game.
    std::vector<std::string> roots;
    for (auto& s : dump["scenes"])
        if (s["name"] == "Empty")
            for (auto& o : s["objects"]) roots.push_back(o["name"].get<std::string>());
    EXPECT_EQ(roots.size(), 10u);
    for (const std::string& r : roots) EXPECT_EQ(r.rfind("World", 0), 0u) << r;
    // Level 2 was started through the level select screen's pending level (its log line is N - 1).
    bool pending = false;
    for (auto& l : dump["log"]) pending |= l == "1";
    EXPECT_TRUE(pending);
    fs::remove_all(dir);
}

}  // namespace
