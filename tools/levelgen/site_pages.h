#pragma once
// The site's HTML: an index (the overview plot, the worlds, a table of every
// level) and a page per level. Plain HTML and one style sheet: everything
// reads without a script; a small optional script sorts the index's table
// when a column head is clicked.
#include <array>
#include <map>
#include <string>
#include <vector>
#include "levels/level_m3.h"
#include "tools/levelgen/stats.h"

namespace levelgen {

// The unmet entry of runs that the frame cap stopped before an end.
inline const std::string kUnfinished = "unfinished at the frame cap";

struct BotNumbers {
    std::string bot;
    long long runs = 0, played = 0, wins = 0, errors = 0, capHits = 0;
    Interval interval;
    double meanStars = 0;
    std::array<long long, 4> stars{};  // runs with 0..3 stars
    // What was left unmet in the lost runs: kind -> (lost runs it was left in, total missing).
    std::map<std::string, std::pair<long long, long long>> unmet;
    long long lost = 0;
};

struct SavedRun {
    std::string bot, file, command;
    uint64_t seed = 0;
    int score = 0, stars = 0, movesLeft = 0;
    long frames = 0;
};

struct LevelPage {
    puzzle::LevelM3 record;
    int world = 1;  // as the game counts them
    std::string features, condition, group, targets;
    std::vector<BotNumbers> bots;
    std::vector<double> starLines;  // scores of one, two, three stars (from the game)
    bool haveWon = false, haveLost = false;
    SavedRun won, lost;
    bool shipped = true;  // the record is the shipped catalogue's, so `gamebox --level` plays it
    double target = -1;   // target pass rate, -1 when none
};

struct SiteInfo {
    std::string reportDir, catalogue, settings, targetFile;
    std::vector<std::string> bots;
    int runs = 0;
    uint64_t seed = 0;
};

// "1.000 [0.96, 1.00]"-like text of a pass rate with its interval.
std::string RateText(const BotNumbers& b);
// Attempts a player needs per win on average (runs / wins), "never won" at none.
std::string AttemptsText(const BotNumbers& b);

std::string IndexHtml(const SiteInfo& info, const std::vector<LevelPage>& levels);
std::string LevelHtml(const SiteInfo& info, const LevelPage& page, int previous, int next);
std::string StyleSheet();
std::string SortScript();

}  // namespace levelgen
