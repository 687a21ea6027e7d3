// The command line as a user (and CI) runs it: the real binary in a child process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include "app/cli.h"

namespace fs = std::filesystem;

namespace {
// A `status` of -1 means the command could not be started or did not end by a normal exit, so it
// never passes for the 0 or 2 the tests expect.
struct Result {
    int status = -1;
    std::string out;
};

// `env`: VAR=value settings (and env's -u VAR) for the program's environment.
Result RunGamebox(const std::string& args, const std::string& env = "") {
    // The shell reads this whole line, so quotes and backslashes in `args` must survive it. With
    // an empty `env`, the `env` command just runs the program. `2>&1` merges both streams into
    // `out`, so a test can match errors as well as normal output.
    std::string cmd = "env " + env + " " + std::string(GAMEBOX_BIN) + " " + args + " 2>&1";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The loop above reads to end of file first. Closing the pipe earlier could make a child that
    // is still writing fail, and its status would then say nothing about the test.
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The folder name holds the process id and the test's name, so tests run in parallel processes do
// not touch each other's files.
class CliTest : public ::testing::Test {
 protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gamebox-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before a child process is given the path.
        std::ofstream(p) << text;
        return p.string();
    }
    // The path ends the string, so a caller can append a suffix to get a separate folder: `Data()
    // + "2"` names `data2` beside `data`.
    std::string Data() const { return "--data-dir " + (dir / "data").string(); }
};
}  // namespace

TEST_F(CliTest, ListScenesNamesPlayersScenesButNotTheDevelopersDemo) {
    Result r = RunGamebox("--list-scenes");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("hub/Hub\n"), std::string::npos);
    EXPECT_EQ(r.out.find("demo/Touches"), std::string::npos);
    // The demo still opens by name.
    EXPECT_EQ(RunGamebox("--headless --scene demo/Touches --frames 1 " + Data()).status, 0);
}

// Both runs share one data directory, so equal dumps also show that whatever the first run stored
// there does not change the second.
TEST_F(CliTest, ScriptEffectsShowInTheDumpAndRepeat) {
    std::string script = Write("s.json", R"([
        {"frame": 5, "type": "tap", "world": [1, 2, 0]},
        {"frame": 20, "type": "click", "pos": [360, 640]},
        {"frame": 40, "type": "key_down", "name": "space"},
        {"frame": 41, "type": "key_up", "name": "space"}
    ])");
    std::string dump1 = (dir / "d1.json").string(), dump2 = (dir / "d2.json").string();
    std::string base = "--headless --scene demo/Touches --frames 120 --seed 3 " + Data() + " --script " + script;
    ASSERT_EQ(RunGamebox(base + " --dump " + dump1).status, 0);
    ASSERT_EQ(RunGamebox(base + " --dump " + dump2).status, 0);
    std::ifstream a(dump1), b(dump2);
    nlohmann::json j1 = nlohmann::json::parse(a), j2 = nlohmann::json::parse(b);
    EXPECT_EQ(j1, j2);
    EXPECT_EQ(j1["frame"], 120);
    nlohmann::json counter;
    // This looks only at the top-level objects of the first scene and at the first component of
    // "Counter". If the object is missing, `counter` stays null and the comparisons below fail.
    for (auto& o : j1["scenes"][0]["objects"])
        if (o["name"] == "Counter") counter = o["components"][0]["fields"];
    // The scripted tap and the click count alike, which makes 2.
    EXPECT_EQ(counter["taps"], 2);
    EXPECT_EQ(counter["keys"], 1);
    // The next tick would come at frame 121, one past the 120 frames of the run.
    EXPECT_EQ(counter["ticks"], 3);                                // waits of 0.5 s from frame 1: frames 31, 61, 91
    EXPECT_NEAR(counter["lastTap"][0].get<float>(), 0.0f, 0.05f);  // the click at the screen centre
    // `lastTap` holds only the later click, so the earlier tap at world (1, 2) is checked through
    // its log line.
    bool logged = false;
    for (auto& l : j1["log"]) logged |= l.get<std::string>().find("tap 1 at 1.00, 2.00") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(CliTest, BadInputGivesOneLineAndStatusTwo) {
    std::string bad = Write("bad.json", R"([{"frame": 1, "type": "fly"}])");
    std::string broken = Write("broken.json", "[{");
    struct Case {
        std::string args;
        std::string expect;
    };
    // Script events are numbered from 1 in the messages. In the `taps` row the escapes leave the
    // shell with `\"x\"`, so the program receives "x" with its quotes, a string where the field
    // holds a number.
    for (const Case& c : std::vector<Case>{
             {"--headless --scene nowhere", "unknown scene \"nowhere\""},
             {"--headless --scene demo/Touches --script " + bad, "bad.json: event 1: unknown type \"fly\""},
             {"--headless --scene demo/Touches --script " + broken, "broken.json: not valid JSON"},
             {"--headless --scene demo/Touches --script " + (dir / "none.json").string(), "none.json: cannot be read"},
             {"--headless --scene demo/Touches --set Counter:TapCounter.nope=1", "unknown field TapCounter.nope"},
             {"--headless --scene demo/Touches --set Counter:TapCounter.taps=\\\"x\\\"", "cannot take"},
             {"--headless --size 12", "--size 12: expected WxH"},
         }) {
        Result r = RunGamebox(c.args + " " + Data());
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(CliTest, SetFieldAndShot) {
    std::string shot = (dir / "s.png").string();
    // `--dump -` writes the dump to standard output, where `r.out` picks it up. No script is
    // given, so no tap adds to the 7 before the dump is made.
    Result r = RunGamebox("--headless --scene demo/Touches --frames 2 --dump - --shot " + shot + " " + Data() +
                          " --set Counter:TapCounter.taps=7");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"taps\": 7"), std::string::npos);
    EXPECT_TRUE(fs::exists(shot));
    // A PNG with only its signature, header and end chunk takes 45 bytes, so this asks for image
    // data too.
    EXPECT_GT(fs::file_size(shot), 100u);
}

// A field set from the command line holds from the first frame on, also when
// the scene's Start() would set it (the puzzle builds its level in Start).
TEST_F(CliTest, SetFieldHoldsFromTheFirstFrame) {
    // Whichever value Start() assigns, one of these two differs from it, so a setting that was
    // overwritten cannot pass both rounds.
    for (const char* v : {"true", "false"}) {
        Result r = RunGamebox("--headless --scene puzzle/Game --frames 1 --dump - " + Data() +
                              " --set GameManager:GlobalM.scoreToWin=" + v + " --set GameManager:GlobalM.moves=3");
        ASSERT_EQ(r.status, 0) << r.out;
        // Standard error is mixed into `r.out`, so the JSON is taken from the first brace on. Text
        // after the dump would still make the parse throw.
        auto at = r.out.find('{');
        ASSERT_NE(at, std::string::npos) << r.out;
        nlohmann::json d = nlohmann::json::parse(r.out.substr(at));
        nlohmann::json fields;
        for (auto& s : d["scenes"])
            for (auto& o : s["objects"])
                if (o["name"] == "GameManager")
                    for (auto& c : o["components"])
                        if (c["type"] == "GlobalM") fields = c["fields"];
        // The dump holds a JSON boolean, so the option's text is turned into a `bool` before
        // comparing. If no GlobalM was found, `fields` is null and matches neither value.
        EXPECT_EQ(fields["scoreToWin"], std::string(v) == "true") << v;
        EXPECT_EQ(fields["moves"], 3);
    }
}

// A headless run says nothing on standard error unless something is wrong;
// --verbose shows the debug and info lines too. The dump keeps every line.
TEST_F(CliTest, QuietUnlessVerbose) {
    std::string script = Write("taps.json", R"([
        {"frame": 200, "type": "tap", "pos": [360, 640]}, {"frame": 260, "type": "tap", "pos": [360, 640]}])");
    std::string base = "--headless --frames 400 " + Data() + " --script " + script;
    for (const char* scene : {"jewel/Rush", "hub/Hub", "merge/Merge", "puzzle/Game", "blocks/Blocks"}) {
        // A scene that does not get through a single frame with status 0 is left out, so the quiet
        // check covers just the scenes that run here.
        if (RunGamebox(std::string("--headless --frames 1 --scene ") + scene + " " + Data()).status != 0) continue;
        // The order of the redirections matters: standard error is first pointed at the pipe, then
        // standard output is dropped. The other way round, both would be lost. RunGamebox does not
        // fit here because it mixes the two streams.
        std::string cmd = std::string(GAMEBOX_BIN) + " " + base + " --scene " + scene + " 2>&1 >/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_TRUE(p);
        char buf[4096];
        std::string err;
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
        pclose(p);
        EXPECT_EQ(err, "") << scene;
    }
    Result v = RunGamebox("--headless --frames 2 --scene hub/Hub --verbose " + Data());
    EXPECT_NE(v.out.find("hub: listing"), std::string::npos) << v.out;
}

namespace {
// The first field `field` of a behaviour of type `type` anywhere in a dump.
const nlohmann::json* FindField(const nlohmann::json& j, const std::string& type, const std::string& field) {
    // The search goes depth first and tests an object before its children. The result points into
    // `j`, so the dump must outlive it. Where an object has a "type" key, its value must be a
    // string, or `value` throws.
    if (j.is_object()) {
        if (j.value("type", "") == type && j.contains("fields") && j["fields"].contains(field)) return &j["fields"][field];
        // The library keeps object keys sorted, so "first" follows key order here, not the order
        // in the file.
        for (auto& [k, v] : j.items())
            if (const nlohmann::json* f = FindField(v, type, field)) return f;
    } else if (j.is_array()) {
        for (auto& v : j)
            if (const nlohmann::json* f = FindField(v, type, field)) return f;
    }
    // Plain values and branches without a match end here, and the caller goes on with the next
    // sibling.
    return nullptr;
}
}  // namespace

// The cascade after the winning move still scores: the bot's result is the
// score the level ends with, the one the same game shows seconds later.
TEST_F(CliTest, TheBotReportsTheScoreTheLevelEndsWith) {
    for (const char* seed : {"2", "5"}) {
        SCOPED_TRACE(seed);
        std::string rec = (dir / (std::string("rec") + seed + ".json")).string();
        std::string common = std::string(" --headless --scene puzzle/Game --level 1 --seed ") + seed;
        // Each seed gets its own data folder, and the replay below another one, so no saved score
        // or progress passes from one run to the next.
        Result bot = RunGamebox(common + " --bot greedy --record " + rec + " " + Data() + seed);
        ASSERT_EQ(bot.status, 0) << bot.out;
        std::smatch m;
        // The first group is the score the bot reports, the second the number of frames it played.
        // The replay needs both.
        ASSERT_TRUE(std::regex_search(bot.out, m, std::regex(R"( score=(\d+) frames=(\d+))"))) << bot.out;
        long frames = std::stol(m[2]);
        std::string later = (dir / "later.json").string();
        // The recorded input runs again for 600 frames more, ten seconds at the 30 frames per half
        // second seen above. A bot run of 1500 frames is thus replayed for 2100, and points that
        // arrive late show up as a difference.
        Result replay = RunGamebox(common + " --script " + rec + " --frames " + std::to_string(frames + 600) +
                                   " --dump " + later + " " + Data() + "-replay" + seed);
        ASSERT_EQ(replay.status, 0) << replay.out;
        std::ifstream in(later);
        nlohmann::json dump = nlohmann::json::parse(in);
        const nlohmann::json* score = FindField(dump, "GlobalM", "score");
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(std::to_string(score->get<long>()), m[1].str());
        // The score stored in the settings for level 1 must match the one in the scene, so it too
        // has to include the late points.
        EXPECT_EQ(dump["settings"]["Score1"], *score);
    }
}

TEST_F(CliTest, VersionIsOneLineOnStandardOutput) {
    Result r = RunGamebox("--version");
    EXPECT_EQ(r.status, 0);
    // `regex_match` must cover the whole output, so a second line, or anything on standard error,
    // fails the test.
    EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(gamebox \d+\.\d+\.\d+\n)"))) << r.out;
    Result l = RunGamebox("--help");
    EXPECT_NE(l.out.find("--version"), std::string::npos);
}

// Scenes that need the level catalogue refuse to start without it, in one
// line, instead of playing a level that is not in it; the others play on.
TEST_F(CliTest, AMissingCatalogueStopsTheScenesThatNeedIt) {
    const std::string env = "GAMEBOX_ASSETS=" + (dir / "no-such-assets").string() + " ";
    for (const char* scene : {"puzzle/Game", "puzzle/LevelSelect"}) {
        for (const char* mode : {"--headless --frames 2", ""}) {
            SCOPED_TRACE(std::string(scene) + " " + mode);
            Result r = RunGamebox(mode + std::string(" --scene ") + scene + " " + Data(),
                                  "-u DISPLAY -u WAYLAND_DISPLAY " + env);
            EXPECT_EQ(r.status, 2) << r.out;
            // `rfind` with position 0 tries only the start of the text, so a result of 0 means
            // "begins with".
            EXPECT_EQ(r.out.rfind(std::string("gamebox: scene ") + scene + ": ", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("no-such-assets/puzzle/catalogue.json: cannot be read"), std::string::npos) << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        }
    }
    Result level = RunGamebox("--headless --frames 2 --scene puzzle/Game --level 3 " + Data(), env);
    EXPECT_EQ(level.status, 2) << level.out;
    Result other = RunGamebox("--headless --frames 2 --scene merge/Merge " + Data(), env);
    EXPECT_EQ(other.status, 0) << other.out;

    // Reached from the menu, the level select screen says why, and its Menu control goes back.
    std::string script = Write("play.json", R"([
        {"frame": 10, "type": "call", "object": "Menu", "component": "MenuM3", "op": "PlayGame"},
        {"frame": 60, "type": "tap", "pos": [360, 420]}])");
    // The two lengths fall on either side of the tap at frame 60. After 50 frames the call at
    // frame 10 has led to the level select screen, and after 150 the tap has led back to the menu.
    for (int frames : {50, 150}) {
        SCOPED_TRACE(frames);
        std::string dump = (dir / "d.json").string();
        Result r = RunGamebox("--headless --scene puzzle/MainMenu --frames " + std::to_string(frames) + " --script " +
                                  script + " --dump " + dump + " " + Data(),
                              env);
        ASSERT_EQ(r.status, 0) << r.out;
        std::ifstream in(dump);
        nlohmann::json d = nlohmann::json::parse(in);
        std::string reason;
        bool menu = false;
        for (auto& s : d["scenes"]) {
            // One loaded scene with this name is enough, whatever its place in the list.
            menu = menu || s["name"] == "MainMenu";
            for (auto& o : s["objects"])
                if (o["name"] == "CatalogueProblem")
                    for (auto& c : o["children"])
                        if (c["name"] == "Reason") reason = FindField(c, "TextLabel", "text")->get<std::string>();
        }
        if (frames == 50) {
            EXPECT_NE(reason.find("catalogue.json"), std::string::npos) << reason;
            EXPECT_NE(reason.find("cannot be read"), std::string::npos) << reason;
            EXPECT_FALSE(menu);
        } else {
            // `reason` is filled only from a "CatalogueProblem" object, so it stays empty once
            // that screen has been unloaded.
            EXPECT_EQ(reason, "") << "the level select screen is gone";
            EXPECT_TRUE(menu);
        }
    }
}

// A window deals a new game at each launch unless --seed is given; a headless
// run keeps its fixed default.
TEST(WindowSeed, ComesFromTheClockUnlessGiven) {
    app::Options o;
    std::set<uint64_t> seen;
    for (int i = 0; i < 5; ++i) {
        seen.insert(app::WindowSeed(o));
        // The pause lets the clock move on between calls, so five distinct seeds do not depend on
        // how fast the loop runs.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    EXPECT_EQ(seen.size(), 5u);
    o.seed = 7;
    // With this flag set, the given 7 comes back unchanged instead of a value from the clock.
    o.seedGiven = true;
    EXPECT_EQ(app::WindowSeed(o), 7u);
}
