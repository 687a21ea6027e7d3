#pragma once
// The report's runs one by one: how each run ended and, for a lost run, what
// was still missing. Written beside the totals as runs.csv (runs-K-of-N.csv
// for a shard); the site reads it for its histograms, its lists of unmet
// targets and the seeds of a won and a lost run to save as input scripts.
#include <cstdint>
#include <string>
#include <vector>
#include "levels/level_m3.h"
#include "tools/levelgen/report_table.h"

namespace levelgen {

constexpr int kTargetKinds = 7;  // five colours, grid cells, boxes

// One run, as plain numbers (it lives in memory shared by the workers).
struct RunRecord {
    int32_t played = 0;  // 1 once the run has finished (an error leaves it 0)
    int32_t ended = 0, won = 0, stars = 0, movesLeft = 0, score = 0;
    int32_t frames = 0;
    int32_t scoreShort = 0;              // points missing on a lost score level
    int16_t need[kTargetKinds] = {};     // figures of each kind still asked for
    int16_t rings = 0;                   // rings still to collect
};

// The kinds' names in the unmet column: colour0..colour4, grid, box, rings, score.
std::string UnmetText(const RunRecord& r);

// A fingerprint of the levels a report played: two catalogues that give the
// same fingerprint hold the same records for those levels.
std::string CatalogueFingerprint(const std::vector<puzzle::LevelM3>& records);

// runs.csv: a first comment line with the settings and the fingerprint, the
// columns, then one line per run of tasks [begin, begin + records.size()).
std::string RunsHeader(const ReportSettings& s, const std::string& fingerprint);
std::string RunsCsv(const ReportSettings& s, const std::string& fingerprint, int64_t begin,
                    const std::vector<RunRecord>& records);
std::string RunsFileName(const ReportSettings& s);

// One parsed line of runs.csv.
struct RunLine {
    int level = 0;
    std::string bot;
    int run = 0;
    uint64_t seed = 0;
    bool ended = false, won = false, error = false;
    int stars = 0, movesLeft = 0, score = 0;
    long frames = 0;
    std::string unmet;
};
struct RunsFile {
    std::string settingsKey;  // as SettingsKey writes it
    std::string fingerprint;
    int shard = 1, shards = 1;
    std::vector<RunLine> runs;
    std::string body;  // the lines after the header, as read
};
// Reads a runs file; false with `error` ("FILE: why").
bool ParseRuns(const std::string& text, const std::string& file, RunsFile& out, std::string& error);

}  // namespace levelgen
