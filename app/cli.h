#pragma once
// The command line of gamebox. See docs/command-line.md.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "engine/core/game_options.h"

namespace app {

struct Options {
    bool headless = false;
    bool listScenes = false;
    bool verbose = false;
    std::string scene;
    long long frames = 60;
    bool framesGiven = false;
    uint64_t seed = 12345;
    bool seedGiven = false;
    std::string script;
    std::string dump;
    std::string dataDir;
    std::string shot;
    float dt = 1.0f / 60.0f;
    int width = 720, height = 1280;
    // The games' own options given (--level N, ...), by name without dashes.
    std::map<std::string, engine::OptionValue> gameOptions;
    std::vector<std::string> sets;  // "Path:Type.field=json"
    std::string record;             // --record FILE: the run's input as an input script
    // Random play (--soak): the scene or "all", and where a failing run's
    // input script goes.
    bool soak = false;
    std::string faultScript;
    // Kill test: write N settings as fast as possible, printing "ack N" after each.
    long long settingsStress = -1;
    // Kill test: check that the store holds every write up to "ack N".
    long long settingsVerify = -1;
};

// The seed of a window's run: --seed when given, else one from the clock, so
// that each launch deals a new game (headless runs keep the fixed default).
uint64_t WindowSeed(const Options& o);
// Parses argv; returns -1 to go on, else the exit status (help, bad options).
int ParseOptions(int argc, char** argv, Options& o);
int Main(int argc, char** argv);
int RunHeadless(const Options& o);
int RunWindowed(const Options& o);
int RunSoak(const Options& o);
int RunSettingsStress(const Options& o);
int RunSettingsVerify(const Options& o);
// "Path:Type.field=json" -> the parts; false when malformed.
bool SplitSet(const std::string& s, std::string& path, std::string& type, std::string& field, std::string& json);
// Prints "gamebox: message" on standard error; returns 2.
int Fail(const std::string& message);
// Resolves a scene name, with a helpful message when it is unknown or ambiguous.
bool ResolveScene(const std::string& name, std::string& full, std::string& err);

}  // namespace app
