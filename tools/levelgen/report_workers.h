#pragma once
// Playing the report's runs on every core. The engine's worlds belong to the
// whole process, so the runs go to worker processes, not threads: the parent
// starts the engine once and forks one worker per core; every worker forks a
// player that plays run after run, resetting the world, the in-memory
// settings store and the log in between, so that each run plays as in a new
// `gamebox --headless` process. A run that crashes or overruns its time ends
// its player: the worker counts it as an error of that level and starts a
// new player for the rest. Results are added into totals in memory shared by
// all of them.
#include <cstdint>
#include <vector>
#include "levels/level_m3.h"
#include "tools/levelgen/report_table.h"
#include "tools/levelgen/run_records.h"

namespace levelgen {

struct PlayOptions {
    int jobs = 1;
    bool progress = false;  // draw the progress bar on standard error
    int runTimeoutSeconds = 600;
};

enum class PlayEnd { Done, Interrupted, Failed };

// Plays tasks [begin, end) of `tasks` on the records of `records` (one per
// level of `table.settings`), adding into `table.rows`. Interrupted (SIGINT
// or SIGTERM) or Failed (workers could not be started or stopped early): the
// workers are stopped and the rows are left as they were. With `runs`, it
// also gets one record per task played, in task order.
PlayEnd PlayTasks(const std::vector<puzzle::LevelM3>& records, const std::vector<RunTask>& tasks, int64_t begin,
                  int64_t end, const PlayOptions& options, ReportTable& table,
                  std::vector<RunRecord>* runs = nullptr);

// Cores this process may run on.
int CoreCount();

// Starts the engine headless, as every run's player starts from it: in-memory
// settings, no log echo, the phone's screen size, the puzzle's scenes.
void BootForRuns();

}  // namespace levelgen
