#pragma once
// levelgen check: finds the walls of a catalogue without playing it. A wall
// is a level that asks more of a move than play gives (points, figures of one
// colour, grid cells, boxes, rings), too few moves, or a first star beyond
// reach; levels open one by one, so the first wall closes every level after
// it.
//
//   levelgen check CATALOGUE    a table of the walls on standard output;
//                               status 0 no wall, 1 walls, 2 bad input
//
// What play gives a move comes from measurement (docs/puzzle-tools.md): the
// greedy bot across the catalogue, the rate that 99 runs in 100 stay under.
#include <string>
#include <vector>
#include "levels/level_m3.h"

namespace levelgen {

// The most that play gives in one move.
struct PlayRates {
    double points = 0;  // score
    double colour = 0;  // figures of one asked colour
    double grid = 0;    // grid cells cleared
    double box = 0;     // boxes broken
    double rings = 0;   // rings brought to the floor
    int fewestMoves = 0;
};
// The measured rates, at the game's score weight.
PlayRates MeasuredPlayRates();

struct Wall {
    int level = 0;
    std::string what;  // "score", "colour 2", "grid", "box", "rings", "moves", "stars"
    double asks = 0;   // per move (for "moves": the moves given)
    double gives = 0;  // what play gives a move (for "moves": the fewest a level needs)
};

struct CheckResult {
    int levels = 0;
    std::vector<Wall> walls;  // level by level
    int firstWall = 0;        // 0 when there is none
};

// `levels` entry i is level i + 1 (its levelGame is what the table shows).
CheckResult CheckLevels(const std::vector<puzzle::LevelM3>& levels, const PlayRates& play);
// The table the verb prints.
std::string CheckTable(const CheckResult& r);

int CheckVerb(const std::vector<std::string>& args);

}  // namespace levelgen
