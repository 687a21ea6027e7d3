#pragma once
// The numbers of a difficulty report: the work (every level, bot and run in a
// fixed order), the seed of each run, and the integer totals per level and
// bot that the report's table is made from. Totals only ever add up, so the
// totals of shards summed are exactly the totals of one run over all the work.
#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// The largest work a report takes: runs per level and bot, shards, and the
// levels of a catalogue (a real one holds 1000). Shard files are held to the
// same caps when they are merged.
inline constexpr int64_t kMaxRuns = 1000000;
inline constexpr int64_t kMaxShards = 100000;
inline constexpr int64_t kMaxLevels = 100000;

// What was asked for: the same settings give the same work and the same seeds.
struct ReportSettings {
    std::string catalogue;
    std::vector<int> levels;  // level numbers, in catalogue order
    std::vector<std::string> bots;
    int runs = 1;
    uint64_t seed = 1;
    long frameCap = 0;
    int shard = 1, shards = 1;  // this shard (1..shards)
    std::string levelRange;     // "A-B" or "all", as given
};

struct RunTask {
    int level = 0;  // index into ReportSettings::levels
    int bot = 0;    // index into ReportSettings::bots
    int run = 0;
};

// One row of totals: what the runs of one level and one bot added up to.
struct Totals {
    int64_t runs = 0, wins = 0, stars = 0, movesLeft = 0, score = 0, frames = 0, errors = 0, capHits = 0;
    // The score of the won runs, summed and summed in squares (for the tuner's
    // star references; not written to the report's files).
    int64_t winScore = 0, winScoreSquares = 0;
    void Add(const Totals& o);
};

// The whole work, level by level, bot by bot, run by run.
std::vector<RunTask> AllTasks(const ReportSettings& s);
// The share [begin, end) of `count` tasks that shard k of n plays.
void ShardRange(int64_t count, int k, int n, int64_t& begin, int64_t& end);
// The seed of run `run` of a level: the same for every bot, so the bots meet the same boards.
uint64_t RunSeed(uint64_t reportSeed, int level, int run);
// World of a level, counted from 0 as the catalogue counts them: 0 for
// levels 1-100, 1 for 101-200, ...
int WorldOf(int level);

// Rows are indexed level * bots + bot.
struct ReportTable {
    ReportSettings settings;
    std::vector<Totals> rows;
};

// report.csv: one line per level and bot with rates and means.
std::string ReportCsv(const ReportTable& t);
// The chance that a player who retries a failed level with chance `retry`
// after every failure passes it in the end, when one attempt passes with `p`:
// p / (1 - retry (1 - p)).
double EventualPass(double p, double retry);
// The share of players a failed attempt brings back for another.
constexpr double kRetryChance = 0.8;
// pass.csv: one line per level and bot with the pass rate, its Wilson
// interval (95 %), the attempts per win, and the share of the players who
// start the report's first level that reach this one (levels open one by one;
// each level before it passed in the end with EventualPass and kRetryChance).
std::string PassCsv(const ReportTable& t);
// totals.csv: the settings in a first comment line, then the raw totals.
std::string TotalsCsv(const ReportTable& t);
// Reads a totals.csv written by TotalsCsv; false with `error` ("FILE: why").
bool ParseTotals(const std::string& text, const std::string& file, ReportTable& out, std::string& error);
// The fields of a line of the report's files (an empty last field is kept).
std::vector<std::string> Split(const std::string& s, char sep);
// A whole decimal number, the whole of `s`; false otherwise.
bool ToInt64(const std::string& s, int64_t& v);
// An option's whole number: at most 18 digits (no sign) within [lo, hi].
bool WholeNumber(const std::string& s, long long lo, long long hi, long long& v);
inline constexpr long long kAnyWhole = 999999999999999999;  // the largest WholeNumber takes
// Levels whose greedy bot never won: "level 7: greedy won 0 of 100 runs".
std::vector<std::string> Warnings(const ReportTable& t);

// Settings that must agree between shards to be merged (everything but the shard).
std::string SettingsKey(const ReportSettings& s);

}  // namespace levelgen
