#pragma once
// The command line of gamebox. See docs/command-line.md.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool listScenes = false;
    std::string scene;
    long frames = 60;
    bool framesGiven = false;
    uint64_t seed = 12345;
    bool seedGiven = false;
    std::string script;
    std::string dump;
    std::string dataDir;
    std::string shot;
    float dt = 1.0f / 60.0f;
    int width = 720, height = 1280;
    int level = 0;  // 0: none
    std::string ads;  // the puzzle's advert service: normal, never, fail, instant (empty: the setting)
    std::vector<std::string> sets;  // "Path:Type.field=json"
    std::string bot;     // --bot greedy|random: a puzzle bot plays (headless)
    std::string record;  // --record FILE: the run's input as an input script
};

// Parses argv; returns -1 to go on, else the exit status (help, bad options).
int ParseOptions(int argc, char** argv, Options& o);
int Main(int argc, char** argv);
int RunHeadless(const Options& o);
int RunWindowed(const Options& o);
// "Path:Type.field=json" -> the parts; false when malformed.
bool SplitSet(const std::string& s, std::string& path, std::string& type, std::string& field, std::string& json);

}  // namespace app
