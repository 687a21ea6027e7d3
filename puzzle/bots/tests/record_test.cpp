// --record writes the input of a run as an input script that --script
// replays to the same state; --bot plays a level headless and says how it ended.
#include <nlohmann/json.hpp>
#include <regex>
#include "puzzle/bots/tests/run_tools.h"

namespace bots_testing {
namespace {

// Runs the gamebox program as a user would and judges it by its exit status, its printed line and
// the JSON files it writes. A recording made by one run becomes the --script of a second with the
// same level, seed and frame count, and equal dumps show that the input alone carried the game.
// The remaining tests pin the result line of a bot's game and the refusal of bad options.
const std::string kGamebox = GAMEBOX_BIN;
// Recording and replay share this seed, since a script holds input only for the board it was made
// on. The leading space lets the text follow the program path directly.
const std::string kLevel1 = " --headless --scene puzzle/Game --level 1 --seed 5";

class RecordTest : public ScratchTest {
 protected:
    // A fresh settings store for every run, always at the same path.
    std::string Fresh() {
        // Calling this deletes the store, so it belongs in the command of the run about to start;
        // a store kept from an earlier run could make the next one begin differently.
        fs::remove_all(dir / "data");
        return " --data-dir " + At("data");
    }
};

TEST_F(RecordTest, ARecordedScriptReplaysToTheSameDump) {
    // Swipes and taps on figures of the first level, given in world positions.
    Write(dir / "s.json", R"([
      {"frame": 120, "type": "swipe", "world": [-1.5, -3, 0], "to_world": [-1.0, -3, 0]},
      {"frame": 200, "type": "swipe", "world": [0.5, -2, 0], "to_world": [0.5, -1.5, 0]},
      {"frame": 280, "type": "tap", "world": [1.5, -4, 0]},
      {"frame": 290, "type": "tap", "world": [2.5, -4, 0]},
      {"frame": 360, "type": "swipe", "world": [-2.5, 0, 0], "to_world": [-3.0, 0, 0], "frames": 4},
      {"frame": 420, "type": "key_down", "name": "space"},
      {"frame": 421, "type": "key_up", "name": "space"}])");
    // The last scripted event is at frame 421, so 500 frames leave time for its effects to reach
    // the dump.
    Ran a = RunCmd(kGamebox + kLevel1 + " --frames 500 --script " + At("s.json") + " --record " + At("r.json") +
                   " --dump " + At("d1.json") + Fresh());
    ASSERT_EQ(a.status, 0);
    auto rec = nlohmann::json::parse(Read(dir / "r.json"));
    EXPECT_EQ(rec["frames"], 500);
    EXPECT_EQ(rec["seed"], 5);
    EXPECT_EQ(rec["scene"], "puzzle/Game");
    EXPECT_NE(rec["replay"].get<std::string>().find("--frames 500"), std::string::npos);
    // Three swipes of at least begin, move and end, two taps of begin and end, and two key events:
    // 9 + 4 + 2 = 15.
    ASSERT_GE(rec["events"].size(), 15u);  // swipes come back as their touches
    EXPECT_EQ(rec["events"][0]["type"], "touch_begin");
    EXPECT_EQ(rec["events"][0]["frame"], 120);

    Ran b =
        RunCmd(kGamebox + kLevel1 + " --frames 500 --script " + At("r.json") + " --dump " + At("d2.json") + Fresh());
    ASSERT_EQ(b.status, 0);
    std::string d1 = Read(dir / "d1.json"), d2 = Read(dir / "d2.json");
    // Two empty dumps would also be equal, so the first is checked before the comparison.
    ASSERT_FALSE(d1.empty());
    EXPECT_EQ(d1, d2);
    // The script changed the board: the run is not the same as one without input.
    Ran c = RunCmd(kGamebox + kLevel1 + " --frames 500 --dump " + At("d3.json") + Fresh());
    ASSERT_EQ(c.status, 0);
    EXPECT_NE(d1, Read(dir / "d3.json"));
}

TEST_F(RecordTest, ABotsGameReplaysWithoutTheBot) {
    Ran a = RunCmd(kGamebox + kLevel1 + " --bot greedy --record " + At("b.json") + " --dump " + At("bot.json"));
    ASSERT_EQ(a.status, 0);
    auto withBot = nlohmann::json::parse(Read(dir / "bot.json"));
    auto result = withBot["bot"];
    // Only the run with a bot has this section; it is taken out so that the rest can be compared
    // with a replay that has no bot.
    withBot.erase("bot");
    EXPECT_TRUE(result["ended"].get<bool>());
    // The bot's game sets its own length, so the replay is given the recorded count to stop on the
    // same frame.
    long frames = nlohmann::json::parse(Read(dir / "b.json"))["frames"].get<long>();
    EXPECT_EQ(frames, result["frames"].get<long>());
    Ran b = RunCmd(kGamebox + kLevel1 + " --frames " + std::to_string(frames) + " --script " + At("b.json") +
                   " --dump " + At("replay.json") + Fresh());
    ASSERT_EQ(b.status, 0);
    // Parsed values are compared rather than text, as one side has been edited in memory.
    EXPECT_EQ(withBot, nlohmann::json::parse(Read(dir / "replay.json")));
}

TEST_F(RecordTest, TheResultLineSaysHowTheLevelEnded) {
    Ran r = RunCmd(kGamebox + kLevel1 + " --bot greedy");
    ASSERT_EQ(r.status, 0);
    std::smatch m;
    // Only won or lost matches, so a level cut off by the frame cap fails here. It is an assertion
    // because m[1] is read next.
    ASSERT_TRUE(std::regex_search(r.out, m,
                                  std::regex(R"(^level 1 seed 5 bot greedy: (won|lost) stars=(\d) moves_left=(\d+) )"
                                             R"(score=(\d+) frames=(\d+)\n$)")))
        << r.out;
    EXPECT_EQ(m[1], "won");
    // Without --frames the cap is long enough for a whole level; with it the run stops there.
    Ran capped = RunCmd(kGamebox + kLevel1 + " --bot random --frames 100");
    // A run stopped by --frames is neither won nor lost: the line says unfinished, with no stars,
    // and gives the cap as its frame count.
    EXPECT_NE(capped.out.find(": unfinished stars=0 moves_left="), std::string::npos) << capped.out;
    EXPECT_NE(capped.out.find("frames=100"), std::string::npos) << capped.out;
}

TEST_F(RecordTest, BadBotAndRecordOptionsAreOneLineAndStatusTwo) {
    struct Case {
        // The message is the start of the expected output. Where it ends in a newline it fixes the
        // whole line; otherwise the tail is left open.
        std::string args, message;
    };
    const Case cases[] = {
        {kLevel1 + " --bot clever",
         "gamebox: --bot clever: unknown bot (greedy, random, or strong:N with N from 1 to 32)\n"},
        {" --scene puzzle/Game --bot greedy", "gamebox: --bot greedy: bots play headless runs (add --headless)\n"},
        {" --headless --scene demo/Touches --bot greedy",
         "gamebox: --bot greedy: bots play the puzzle (scene puzzle/Game), not demo/Touches\n"},
        {kLevel1 + " --bot strong:0", "gamebox: --bot strong:0: unknown bot"},
        {kLevel1 + " --bot strong:33", "gamebox: --bot strong:33: unknown bot"},
        {kLevel1 + " --bot strong:x", "gamebox: --bot strong:x: unknown bot"},
        {kLevel1 + " --bot greedy --boosters 2", "gamebox: --boosters: only the strong bot uses the tools"},
        {kLevel1 + " --bot strong --boosters many", "gamebox: --boosters many: "},
        {kLevel1 + " --bot strong --boosters 100", "gamebox: --boosters 100: "},
        {kLevel1 + " --bot strong --data-dir " + At("d"), "gamebox: --bot strong: plays trial moves in copies"},
        {kLevel1 + " --bot strong --record " + At("s.json"), "gamebox: --bot strong: plays trial moves in copies"},
        {kLevel1 + " --frames 5 --record /nonexistent-dir/r.json",
         "gamebox: --record: /nonexistent-dir/r.json: cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = RunCmd(kGamebox + c.args, true);
        EXPECT_EQ(r.status, 2);
        // When the output is shorter than the message, substr returns what there is, and the case
        // fails with the text shown.
        EXPECT_EQ(r.out.substr(0, c.message.size()), c.message) << r.out;
        // Exactly one newline means that no usage text or second error follows the message.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
}

}  // namespace
}  // namespace bots_testing
