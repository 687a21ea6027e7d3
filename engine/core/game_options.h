#pragma once
// Command-line options that a game declares for itself (the puzzle's --level
// N, --ads MODE, --bot NAME, --boosters N). The command line lists them in its
// help in the order they register, reads and checks their values, and hands
// each one given to its game at the points of the run named below; it knows no
// game's option by name. Games register theirs in RegisterScenes().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/inspect.h"

namespace engine {

// An option's value as given.
struct OptionValue {
    std::string text;      // as written: "strong:2"
    long long number = 0;  // a whole-number option's value
};

// The run the command line asks for, as a game's option sees it.
struct OptionRun {
    std::map<std::string, OptionValue> given;  // the game options given, by name without dashes
    bool headless = false;
    std::string scene;  // "game/Name" once resolved; "" while the options are read
    uint64_t seed = 0;
    float dt = 1.0f / 60.0f;
    std::string dataDir;  // --data-dir, "" for the player's own store
    std::string record;   // --record FILE, or ""
    // The value of game option `name`, or null when it was not given.
    const OptionValue* Given(const std::string& name) const;
};

// What plays a headless run in the player's place (the puzzle's --bot).
class RunPlayer {
 public:
    virtual ~RunPlayer() = default;
    // Frames the run may last when --frames is not given.
    virtual long long FrameCap() const = 0;
    // Before frame `frame` is stepped (frames count from 1); false to end the run.
    virtual bool BeforeFrame(long frame) = 0;
    // The result as the line printed at the end ("level 1 seed 5 bot greedy: won ...").
    virtual std::string ResultLine(long framesStepped) const = 0;
    // The result as the dump's entry under the option's name.
    virtual Json ResultJson(long framesStepped) const = 0;
};

struct GameOption {
    std::string game;   // the game that registers it: "puzzle"
    std::string scene;  // the one scene that takes it ("puzzle/Game"); "" when every run does
    std::string name;   // without dashes: "level"
    std::string help;   // its line in --help
    // The value: a whole number from `min` to `max` when `whole`, else text,
    // one of `choices` when there are any. An empty text is refused when
    // `needs` says what the value names ("bot name").
    bool whole = false;
    long long min = 0, max = 0;
    std::vector<std::string> choices;
    std::string needs;
    bool recorded = false;  // a --record names its value (0 or "" when not given); the replay repeats it
    std::string opens;      // the scene a headless run with it opens when --scene is not given

    // Each hook returns "" or the whole one-line message ("--bot x: unknown bot ...").
    // Once every option is read: the value against the others (run.scene is "").
    std::function<std::string(const OptionValue&, const OptionRun&)> check;
    // Before the scene loads, and in a headless run again once the settings
    // store is open (a trial run may have started the world afresh).
    std::function<std::string(const OptionValue&)> apply;
    // Once the settings store is open (headless runs).
    std::function<void(const OptionValue&)> applyToSettings;
    // The player of a headless run (run.scene resolved); null and `error`
    // empty when the value plays nothing.
    std::function<std::unique_ptr<RunPlayer>(const OptionValue&, const OptionRun&, std::string& error)> player;
};

// A game option; one of the same game and name registered before is replaced.
// A name two games register is read (its help, its value) as the first registers it.
void RegisterGameOption(GameOption option);
// Every game option, in the order they registered.
const std::vector<GameOption>& GameOptions();
// Forgets the options and scene checks of game `game` (a test that registered a game of its own).
void UnregisterGameOptions(const std::string& game);
// The option `name` as a run of scene `fullScene` takes it, or null.
const GameOption* FindGameOption(const std::string& fullScene, const std::string& name);
// The scenes that alone take option `name`, for messages.
std::vector<std::string> ScenesTakingOption(const std::string& name);

// Why scene `fullScene` cannot be played at all, as its game says ("" when it
// can): the puzzle's game screen needs the level catalogue.
void RegisterSceneCheck(const std::string& fullScene, std::function<std::string()> whyNot);
std::string SceneCheck(const std::string& fullScene);

}  // namespace engine
