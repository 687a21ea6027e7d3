#pragma once
// What the site shows of the game itself, made by the game headless: a
// picture of each level's board at the start, the star lines the level
// manager uses, and a won and a lost run of the report played again with
// their input recorded, so that each replays with `gamebox --script`. The
// engine is started once; every job is a child forked from it, as many at
// a time as there are jobs allowed.
#include <string>
#include <vector>
#include "levels/level_m3.h"

namespace levelgen {

// One run of the report to play again and record.
struct RunToRecord {
    std::string bot;
    uint64_t seed = 0;
    std::string path;  // the input script to write
    bool won = false;  // how the report says it ended, checked when played again
    int score = 0;
};

struct LevelMedia {
    puzzle::LevelM3 record;
    uint64_t shotSeed = 0;
    std::string shotPath;   // the board at the start, PNG
    std::string startPath;  // what the level manager set up, JSON (star lines, score to reach, moves)
    std::vector<RunToRecord> runs;
};

struct MediaResult {
    bool interrupted = false;        // SIGINT or SIGTERM came: the children were stopped
    int failed = 0;                  // jobs that did not finish
    std::vector<std::string> notes;  // "level 7: the won greedy run (seed 5) replayed as lost"
};

// Makes everything `media` asks for with up to `jobs` children at a time.
// SIGINT and SIGTERM stop the children and end it early (`interrupted`).
MediaResult MakeMedia(const std::vector<LevelMedia>& media, long frameCap, int jobs, bool progress);

}  // namespace levelgen
