/*
 * Plays a range of tasks in forked processes that report through one shared memory mapping. The
 * parent starts workers and waits; each worker forks a player and watches it; the players draw
 * task numbers from a common counter and add their results to atomic rows. BootForRuns has to come
 * before PlayTasks, because the children inherit the started engine through fork. Played tasks and
 * failed ones both raise `done`, and the parent takes over the results when that count equals the
 * number of tasks and no interrupt came.
 */
#include "tools/levelgen/report_workers.h"
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "puzzle/bots/board_view.h"
#include "puzzle/bots/bot.h"
#include "engine/run/boot.h"
#include "puzzle/global_m.h"
#include "puzzle/register.h"

namespace levelgen {
namespace {

using Counter = std::atomic<int64_t>;
// An atomic that isn't lock-free may use a lock held in one process's own memory, which would not
// hold the others back.
static_assert(Counter::is_always_lock_free, "totals are shared between processes");

struct SharedRow {
    Counter runs, wins, stars, movesLeft, score, frames, errors, capHits, winScore, winScoreSquares;
};
// `next` starts at the range's begin and runs past its end, since a player that finds no work has
// still added one; hence the tests with >= end. `done` starts at 0.
struct Shared {
    Counter next;  // the next task to hand out
    Counter done;  // tasks finished
};

volatile sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

constexpr float kDt = 1.0f / 60.0f;

// What one worker's player is doing, in shared memory: the task it plays, or -1.
struct PlayerSlot {
    // Lives in the shared mapping so that the worker can still read it after its player has died.
    Counter current;
};

// One run, from the engine as the parent started it, exactly as `gamebox
// --headless --scene puzzle/Game --level N --seed S --bot B` plays it. False
// when it could not start.
bool PlayOne(const puzzle::LevelM3& record, const ReportSettings& s, const RunTask& t, SharedRow& row,
             RunRecord& run) {
    uint64_t seed = RunSeed(s.seed, s.levels[static_cast<size_t>(t.level)], t.run);
    // Seed and level are set before the scene loads, so they are in place for whatever it does on
    // starting. Nothing is added to the row until the run is over, so a failed start leaves it
    // clean for CountError.
    engine::Random::Seed(seed);
    puzzle::GlobalM::SetNextLevel(record);
    if (!engine::Scenes::Load("puzzle/Game")) return false;
    auto bot = puzzle::bots::MakeBot(s.bots[static_cast<size_t>(t.bot)], seed);
    if (!bot) return false;
    puzzle::bots::BotResult r = puzzle::bots::PlayToEnd(*bot, s.frameCap, kDt);
    row.wins += r.won ? 1 : 0;
    row.stars += r.stars;
    row.movesLeft += r.movesLeft;
    row.score += r.score;
    row.frames += r.frames;
    row.capHits += r.ended ? 0 : 1;
    if (r.won) {
        row.winScore += r.score;
        // Widened before multiplying: a score of 50000 squared is 2500000000, more than a 32-bit
        // int holds.
        row.winScoreSquares += static_cast<int64_t>(r.score) * r.score;
    }
    row.runs += 1;
    run.ended = r.ended, run.won = r.won, run.stars = r.stars, run.movesLeft = r.movesLeft, run.score = r.score;
    run.frames = static_cast<int32_t>(r.frames);
    if (!r.won) {
        // What was still missing when the level ended.
        puzzle::bots::BoardView view;
        puzzle::bots::ReadBoard(view);
        if (view.scoreToWin) run.scoreShort = std::max(0, record.winScoreStart - r.score);
        else {
            for (int k = 0; k < kTargetKinds; ++k) run.need[k] = static_cast<int16_t>(view.need[static_cast<size_t>(k)]);
            run.rings = static_cast<int16_t>(view.rings);
        }
    }
    // Set last, so a run that stops earlier leaves this mark as the record was constructed.
    run.played = 1;
    return true;
}

// The totals a task adds into: one row per level and bot.
SharedRow& RowOf(SharedRow* rows, const ReportSettings& s, const RunTask& t) {
    return rows[static_cast<size_t>(t.level) * s.bots.size() + static_cast<size_t>(t.bot)];
}

// An error counts as a run as well, so runs - errors in the report gives the runs that finished.
void CountError(SharedRow& row) {
    row.runs += 1;
    row.errors += 1;
}

// In the player (a child of the worker): takes tasks until none is left and
// plays them one after another. Between runs the world, the settings store
// (in memory) and the log go back to how the engine started, so each run
// plays as in a fresh process; a run that crashes or overruns ends this
// process, and the worker counts it and starts another player.
[[noreturn]] void Player(const std::vector<puzzle::LevelM3>& records, const std::vector<RunTask>& tasks, int64_t end,
                         const ReportSettings& s, const PlayOptions& o, Shared& sh, SharedRow* rows, PlayerSlot& slot,
                         RunRecord* runs, int64_t begin) {
    bool fresh = true;
    for (;;) {
        // The atomic step hands each number to one player. With the range [100, 103) the players
        // get 100, 101 and 102; whoever draws 103 or more exits with 0, which tells its worker
        // that no work is left.
        int64_t i = sh.next.fetch_add(1);
        if (i >= end) _exit(0);
        const RunTask& t = tasks[static_cast<size_t>(i)];
        SharedRow& row = RowOf(rows, s, t);
        slot.current = i;
        if (!fresh) {
            engine::World::Get().Reset();
            engine::Settings().DeleteAll();
            engine::ClearLog();
        }
        fresh = false;
        // With no handler set, SIGALRM ends the process, and the worker sees that as a failed run.
        // A timeout of 0 sets no alarm, so runs then have no limit.
        alarm(static_cast<unsigned>(o.runTimeoutSeconds));
        const bool played = PlayOne(records[static_cast<size_t>(t.level)], s, t, row, runs[i - begin]);
        alarm(0);
        if (!played) CountError(row);
        // Cleared before the task is counted, so that a player dying after this point is not
        // charged with an error for a run it finished.
        slot.current = -1;
        sh.done += 1;
    }
}

[[noreturn]] void Worker(pid_t parent, const std::vector<puzzle::LevelM3>& records, const std::vector<RunTask>& tasks,
                         int64_t end, const ReportSettings& s, const PlayOptions& o, Shared& sh, SharedRow* rows,
                         PlayerSlot& slot, RunRecord* runs, int64_t begin) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died between fork and prctl, no death signal will come; a changed parent pid
    // shows that case.
    if (getppid() != parent) _exit(1);
    for (;;) {
        if (sh.next.load() >= end) _exit(0);
        // Wipes the task of the player that died, or a new one that fails before taking a task
        // would have the old task counted again.
        slot.current = -1;
        pid_t worker = getpid();
        pid_t child = fork();
        for (int tries = 0; child < 0 && errno == EAGAIN && tries < 50; ++tries) {
            usleep(100000);  // the machine is out of processes for a moment
            child = fork();
        }
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != worker) _exit(1);
            Player(records, tasks, end, s, o, sh, rows, slot, runs, begin);
        }
        if (child < 0) {
            // No player can be started: every task left to this worker is an error.
            for (int64_t i = sh.next.fetch_add(1); i < end; i = sh.next.fetch_add(1)) {
                // Numbers still come from the common counter, so tasks that other workers draw
                // meanwhile are played as usual.
                CountError(RowOf(rows, s, tasks[static_cast<size_t>(i)]));
                sh.done += 1;
            }
            _exit(0);
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) _exit(0);
        // A crash, a timeout: an error of the level being played, and a new player.
        const int64_t i = slot.current.load();
        if (i >= 0 && i < end) {
            CountError(RowOf(rows, s, tasks[static_cast<size_t>(i)]));
            sh.done += 1;
        }
    }
}

std::string Clock(double seconds) {
    long s = static_cast<long>(seconds + 0.5);
    char b[32];
    if (s >= 3600) std::snprintf(b, sizeof b, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else std::snprintf(b, sizeof b, "%ld:%02ld", s / 60, s % 60);
    return b;
}

void DrawProgress(int64_t done, int64_t total, double elapsed) {
    constexpr int kWidth = 30;
    int filled = total > 0 ? static_cast<int>(kWidth * done / total) : kWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    // Assumes the rest goes at the pace so far: 50 of 200 runs in 20 seconds leave 20 * 150 / 50 =
    // 60 seconds, shown as "1:00 left".
    std::string left = done > 0 && done < total ? Clock(elapsed * static_cast<double>(total - done) / done) + " left"
                       : done >= total          ? "done"
                                                : "estimating";
    std::fprintf(stderr, "\r[%s] %3d%% %lld/%lld runs, %s elapsed, %s   ", bar.c_str(),
                 total > 0 ? static_cast<int>(100 * done / total) : 100, static_cast<long long>(done),
                 static_cast<long long>(total), Clock(elapsed).c_str(), left.c_str());
    std::fflush(stderr);
}

}  // namespace

void BootForRuns() {
    engine::SetLogEcho(false);
    engine::Input::SetScreenSize({720, 1280});
    engine::BootOptions bo;
    bo.headless = true;
    bo.memorySettings = true;
    engine::Boot(bo);
    puzzle::RegisterScenes();
}

// The affinity mask comes first, so a process bound to 4 of 16 cores gets 4. The fallback may
// report 0 when the count is unknown, hence the minimum of 1.
int CoreCount() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

PlayEnd PlayTasks(const std::vector<puzzle::LevelM3>& records, const std::vector<RunTask>& tasks, int64_t begin,
                  int64_t end, const PlayOptions& o, ReportTable& table, std::vector<RunRecord>* runs) {
    const ReportSettings& s = table.settings;
    size_t rowCount = table.rows.size();
    const int64_t total = end - begin;
    int jobs = static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(o.jobs, total)));
    // One block holds the counters, the rows, the player slots and the run records, in that order,
    // and the pointers below walk through it. RunRecord has to stay plain data: memory it
    // allocated would belong to the player's process alone.
    size_t bytes = sizeof(Shared) + rowCount * sizeof(SharedRow) + static_cast<size_t>(jobs) * sizeof(PlayerSlot) +
                   static_cast<size_t>(std::max<int64_t>(total, 0)) * sizeof(RunRecord);
    void* mem = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) return PlayEnd::Failed;
    auto* sh = new (mem) Shared{};
    auto* rows = reinterpret_cast<SharedRow*>(static_cast<char*>(mem) + sizeof(Shared));
    for (size_t i = 0; i < rowCount; ++i) new (&rows[i]) SharedRow{};
    auto* slots = reinterpret_cast<PlayerSlot*>(rows + rowCount);
    for (int j = 0; j < jobs; ++j) new (&slots[j]) PlayerSlot{};
    auto* runRecords = reinterpret_cast<RunRecord*>(slots + jobs);
    for (int64_t i = 0; i < total; ++i) new (&runRecords[i]) RunRecord{};
    sh->next = begin;

    gInterrupted = 0;
    struct sigaction sa {
    }, oldInt{}, oldTerm{}, oldHup{};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt);
    sigaction(SIGTERM, &sa, &oldTerm);
    sigaction(SIGHUP, &sa, &oldHup);  // a closed terminal stops the report as Ctrl-C does

    std::vector<pid_t> workers;
    pid_t parent = getpid();
    // Text still in the buffers would be copied into every child and could be printed more than
    // once.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int j = 0; j < jobs && total > 0; ++j) {
        pid_t p = fork();
        if (p == 0) {
            // Ctrl-C reaches the whole process group: the parent alone decides.
            signal(SIGINT, SIG_IGN);
            signal(SIGHUP, SIG_IGN);
            // The child inherits OnInterrupt, which would merely set a flag there that nobody
            // reads; the default action ends it.
            signal(SIGTERM, SIG_DFL);
            Worker(parent, records, tasks, end, s, o, *sh, rows, slots[j], runRecords, begin);
        }
        if (p > 0) workers.push_back(p);
    }
    auto t0 = std::chrono::steady_clock::now();
    size_t running = workers.size();
    while (running > 0 && !gInterrupted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int status = 0;
        pid_t p;
        // Collects every child that has ended, so the caller should have no other children it
        // waits for. A collected pid is set to 0, which keeps the kill below from hitting a
        // process that has since been given the same number.
        while ((p = waitpid(-1, &status, WNOHANG)) > 0)
            for (auto& w : workers)
                if (w == p) w = 0, --running;
        if (o.progress)
            DrawProgress(sh->done.load(), total,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    bool interrupted = gInterrupted != 0;
    for (pid_t w : workers)
        if (w > 0) kill(w, SIGKILL);  // their running children follow them (parent-death signal)
    for (pid_t w : workers)
        if (w > 0)
            while (waitpid(w, nullptr, 0) < 0 && errno == EINTR) {}
    if (o.progress) std::fprintf(stderr, "\n");
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGHUP, &oldHup, nullptr);
    // Falls short when a worker ended early or none could be started. If some forks failed, the
    // remaining workers can still finish all tasks through the common counter.
    bool complete = sh->done.load() == total;
    if (!interrupted && complete)
        for (size_t i = 0; i < rowCount; ++i) {
            Totals t;
            t.runs = rows[i].runs, t.wins = rows[i].wins, t.stars = rows[i].stars, t.movesLeft = rows[i].movesLeft;
            t.score = rows[i].score, t.frames = rows[i].frames, t.errors = rows[i].errors, t.capHits = rows[i].capHits;
            t.winScore = rows[i].winScore, t.winScoreSquares = rows[i].winScoreSquares;
            // Adds to what the table already holds, whereas `runs` below is replaced.
            table.rows[i].Add(t);
        }
    if (!interrupted && complete && runs) runs->assign(runRecords, runRecords + total);
    munmap(mem, bytes);
    return interrupted ? PlayEnd::Interrupted : complete ? PlayEnd::Done : PlayEnd::Failed;
}

}  // namespace levelgen
