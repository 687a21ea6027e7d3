#pragma once
// levelgen tune: plays the levels of a raw catalogue with a bot and adjusts
// each level until its pass rate lies within a band of the designer's target
// curve; then sets the star reference of every level won by targets from the
// runs of that bot and of a stronger one, so that stars follow skill.
//
//   levelgen tune RAW TARGET --out TUNED [--bot greedy] [--runs N] [--seed S]
//                 [--band B] [--levels A-B] [--jobs J] [--frames F] [--diff FILE]
//                 [--star-bot strong] [--star-runs N]
//
// See docs/puzzle-tools.md.
#include <string>
#include <vector>
#include "levels/level_m3.h"
#include "tools/levelgen/report_table.h"

namespace levelgen {

// One level's field before and after, with the pass rates measured.
struct TuneChange {
    int level = 0;
    std::string field;
    std::string before, after;
    double passBefore = 0, passAfter = 0;
};

// `record` with `moves` moves and every target scaled to `percent` of its
// own (at least 1 where it asked for any); the arrays are the copy's own.
puzzle::LevelM3 Adjusted(const puzzle::LevelM3& record, int moves, int percent);

// The fewest moves with which `levelgen check` finds no wall in `record`
// (the first star apart) and, when even the most moves (100) have one, the
// largest share of its targets in percent that has none at 100 moves.
struct PlayRates;
void FewestMovesAndShare(const puzzle::LevelM3& record, const PlayRates& play, int& moves, int& percent);

// The star reference that gives a bare win one star and the best wins three,
// from the score of the won runs; 0 when nothing was won.
int StarReference(const Totals& t);

// How one run of a level ended.
struct RunScore {
    int score = 0;
    bool won = false;
};

// The stars a score earns against a reference, as the level manager counts them.
int StarsOf(int score, int reference);

// The star reference (at most `most`) that makes stars follow skill: at least
// 95 % of the won runs of `tuned` (the bot the curve is for) earn a star,
// some won run of `strong` earns three, and of all such references the one
// where the strong runs' mean stars lead the tuned runs' most (the largest of
// equals). 0 when no reference from 1 to `most` qualifies.
int SkillStarReference(const std::vector<RunScore>& tuned, const std::vector<RunScore>& strong, int most);

// The diff file: a header line, then "level field before after pass_before pass_after".
std::string TuneDiff(const std::string& header, const std::vector<TuneChange>& changes);

int TuneVerb(const std::vector<std::string>& args);

}  // namespace levelgen
