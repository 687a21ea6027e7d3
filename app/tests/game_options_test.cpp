// A game's own command-line options: a test game registers two, and the
// command line lists them, reads and checks their values, and hands them to
// the game at the run's points, as it does the puzzle's --level and --bot.
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "app/cli.h"
#include "app/game_options.h"
#include "app/games.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {
// What the test game was handed.
struct Handed {
    // The -1 lies outside the option's range of 1 to 9, so it can only mean that nothing was
    // applied.
    long long speed = -1;  // --speed N, as applied before the scene loads
    int applied = 0;       // how often it was applied
    std::string pilot;     // --pilot NAME, as its player got it
    // This holds the number of the last frame asked about, including the one the player declined,
    // so it ends one above the frames played.
    long framesSeen = 0;   // frames its player was asked about
} handed;

// --pilot NAME plays three frames of the run, then ends it.
class TestPilot : public engine::RunPlayer {
 public:
    explicit TestPilot(std::string name) : name_(std::move(name)) {}
    // The cap lies well above the three frames flown, so it is BeforeFrame that ends the run.
    long long FrameCap() const override { return 40; }
    // The answer is true for frames 1, 2 and 3 and false for 4, which is noted but not played. The
    // result methods are then given 3.
    bool BeforeFrame(long frame) override {
        handed.framesSeen = frame;
        return frame <= 3;
    }
    // There is no line break in the text, as the runner adds it when printing.
    std::string ResultLine(long frames) const override { return "pilot " + name_ + " flew " + std::to_string(frames); }
    engine::Json ResultJson(long frames) const override { return {{"pilot", name_}, {"frames", frames}}; }

 private:
    std::string name_;
};

class GameOptionsTest : public ::testing::Test {
 protected:
    fs::path dir;
    void SetUp() override {
        // The real games register first, which puts their options ahead of the test game's in the
        // help. `handed` is global and outlives each test, so it is cleared here as well.
        app::RegisterAllGames();
        harness::Reset();
        handed = {};
        engine::Scenes::Register("optgame", "Field", [](engine::Scene&) {});
        // The range is checked while the command line is parsed, and `apply` runs later, when the
        // scene is known. An empty string from `apply` means the value was accepted, and other
        // text is the message to report.
        engine::RegisterGameOption({.game = "optgame",
                                    .scene = "optgame/Field",
                                    .name = "speed",
                                    .help = "Test game's speed",
                                    .whole = true,
                                    .min = 1,
                                    .max = 9,
                                    .recorded = true,
                                    .apply = [](const engine::OptionValue& v) -> std::string {
                                        // Seven is within the range, so it passes parsing and
                                        // reaches this refusal, which the tests use to tell the
                                        // two stages apart.
                                        if (v.number == 7) return "--speed 7: seven is unlucky";
                                        handed.speed = v.number;
                                        ++handed.applied;
                                        return "";
                                    }});
        // This option has `opens` but no `scene`: it picks the scene when none is given, and is
        // not tied to one when options are applied. `check` sees the command line during parsing,
        // while `player` is called for the run itself.
        engine::RegisterGameOption(
            {.game = "optgame",
             .name = "pilot",
             .help = "Test game's pilot, who flies headless runs",
             .needs = "pilot name",
             .opens = "optgame/Field",
             .check = [](const engine::OptionValue& v, const engine::OptionRun& run) -> std::string {
                 return run.headless ? "" : "--pilot " + v.text + ": flies headless runs";
             },
             .player = [](const engine::OptionValue& v, const engine::OptionRun& run,
                          std::string& error) -> std::unique_ptr<engine::RunPlayer> {
                 if (run.scene != "optgame/Field") {
                     // A player factory refuses by filling `error` and returning null.
                     error = "--pilot " + v.text + ": flies over optgame/Field only";
                     return nullptr;
                 }
                 handed.pilot = v.text;
                 return std::make_unique<TestPilot>(v.text);
             }});
        dir = fs::temp_directory_path() / ("gamebox-options-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Options and scenes are registered for the whole process, so without this the test game
        // would still be there for later tests.
        engine::UnregisterGameOptions("optgame");
        engine::Scenes::UnregisterGame("optgame");
        engine::World::Get().Reset();
        fs::remove_all(dir);
    }
    // ParseOptions of `args` (after the program's name): its status, what it printed on standard error.
    static int Parse(const std::vector<std::string>& args, app::Options& o, std::string& err) {
        std::vector<std::string> words{"gamebox"};
        // All words are in place before pointers to them are taken, because growing the vector
        // afterwards could move the strings and leave `argv` dangling.
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        ::testing::internal::CaptureStderr();
        // As the tests use it, -1 means go on and run, 0 that the request is already answered, as
        // with `--help`, and 2 that the command line was refused.
        int r = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
        err = ::testing::internal::GetCapturedStderr();
        return r;
    }
    // A file that cannot be opened gives an empty string, which the JSON parse in the caller then
    // rejects by throwing.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(GameOptionsTest, ItsOptionsAreReadCheckedAndListedInTheHelp) {
    app::Options o;
    std::string err;
    ASSERT_EQ(Parse({"--headless", "--speed", "4", "--pilot", "ace"}, o, err), -1) << err;
    ASSERT_EQ(o.gameOptions.count("speed"), 1u);
    // A `whole` option is read through `number`, while the pilot's name is read through `text`.
    EXPECT_EQ(o.gameOptions["speed"].number, 4);
    EXPECT_EQ(o.gameOptions["pilot"].text, "ace");

    struct Case {
        std::vector<std::string> args;
        std::string line;  // the one line on standard error
    };
    // The rows go through the checks in turn: 12 is above the maximum of 9, "fast" is no number,
    // an empty name is missing its value, and the last fails the option's own `check` because
    // `--headless` is absent.
    const Case refused[] = {
        {{"--headless", "--speed", "12"}, "gamebox: --speed 12: must be from 1 to 9\n"},
        {{"--headless", "--speed", "fast"}, "gamebox: --speed fast: not a whole number\n"},
        {{"--headless", "--pilot", ""}, "gamebox: --pilot: needs a pilot name\n"},
        {{"--pilot", "ace"}, "gamebox: --pilot ace: flies headless runs\n"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.line);
        // Fresh options for each row keep a value parsed earlier from reaching the next one.
        app::Options bad;
        EXPECT_EQ(Parse(c.args, bad, err), 2);
        // The whole of standard error is compared, so a second message would fail the test too.
        EXPECT_EQ(err, c.line);
    }

    ::testing::internal::CaptureStdout();
    app::Options help;
    EXPECT_EQ(Parse({"--help"}, help, err), 0);
    std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Test game's speed"), std::string::npos) << text;
    EXPECT_NE(text.find("Test game's pilot, who flies headless runs"), std::string::npos) << text;
    EXPECT_LT(text.find("--level"), text.find("--speed")) << "in the order the games registered";
}

TEST_F(GameOptionsTest, ASceneOptionGoesToItsSceneAndNoOther) {
    app::Options o;
    std::string err;
    ASSERT_EQ(Parse({"--headless", "--speed", "4"}, o, err), -1) << err;
    EXPECT_EQ(app::ApplySceneOptions(o, "demo/Touches"),
              "--speed: scene demo/Touches does not take it (only optgame/Field)");
    // The wrong scene is refused before `apply` is called, so the game has not been handed
    // anything yet.
    EXPECT_EQ(handed.applied, 0);
    EXPECT_EQ(app::ApplySceneOptions(o, "optgame/Field"), "");
    EXPECT_EQ(handed.speed, 4);

    app::Options seven;
    ASSERT_EQ(Parse({"--headless", "--speed", "7"}, seven, err), -1) << err;
    EXPECT_EQ(app::ApplySceneOptions(seven, "optgame/Field"), "--speed 7: seven is unlucky");
    // Only options registered with a `scene` are named, in order of registration. `pilot` has just
    // `opens`, so it is absent.
    EXPECT_EQ(app::SceneOptionNames(), (std::vector<std::string>{"level", "speed"}));
}

// A headless run: the option's scene opens without --scene, the value is
// applied, the player plays until it ends the run, and its result is the
// line printed, the dump's entry and (for --speed) the recording's.
TEST_F(GameOptionsTest, AHeadlessRunHandsTheValuesToTheGameAndItsPlayerPlays) {
    const std::string dump = (dir / "dump.json").string(), rec = (dir / "rec.json").string();
    app::Options o;
    std::string err;
    ASSERT_EQ(Parse({"--headless", "--speed", "5", "--pilot", "ace", "--dump", dump, "--record", rec}, o, err), -1)
        << err;
    ::testing::internal::CaptureStdout();
    int status = app::RunHeadless(o);
    std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out, "pilot ace flew 3\n");
    EXPECT_EQ(handed.speed, 5);
    // Since `apply` runs twice in one run, it must be able to take the same value again without
    // harm.
    EXPECT_EQ(handed.applied, 2) << "before the settings store opens, and again after";
    EXPECT_EQ(handed.pilot, "ace");
    EXPECT_EQ(handed.framesSeen, 4) << "the run ends before frame 4";

    nlohmann::json d = nlohmann::json::parse(Read(dump));
    EXPECT_EQ(d["pilot"], (nlohmann::json{{"pilot", "ace"}, {"frames", 3}}));
    // The dump shows the last frame played, not the fourth one that the pilot declined.
    EXPECT_EQ(d["frame"], 3);
    EXPECT_EQ(d["scenes"][0]["game"], "optgame");
    nlohmann::json r = nlohmann::json::parse(Read(rec));
    // `recorded` puts the speed into the recording and its replay command. The pilot is not needed
    // there, as its input is what was recorded.
    EXPECT_EQ(r["speed"], 5);
    EXPECT_NE(r["replay"].get<std::string>().find("--scene optgame/Field --speed 5 --seed"), std::string::npos)
        << r["replay"];

    // Its player refuses another scene in one line.
    app::Options other;
    // The scene named here wins over the option's `opens`. Parsing succeeds because `check` looks
    // only at `headless`, so the refusal comes from the player factory once the run starts, and
    // RunHeadless turns it into status 2.
    ASSERT_EQ(Parse({"--headless", "--scene", "demo/Touches", "--pilot", "ace"}, other, err), -1) << err;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunHeadless(other), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "gamebox: --pilot ace: flies over optgame/Field only\n");
}

}  // namespace
