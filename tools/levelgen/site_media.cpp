// Board pictures and recorded runs for the site, each made in a child forked
// from one started engine.
#include "tools/levelgen/site_media.h"
#include <fmt/format.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <map>
#include "engine/core/atomic_file.h"
#include "engine/core/inspect.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/run/boot.h"
#include "engine/run/script.h"
#include "puzzle/bots/bot.h"
#include "puzzle/global_m.h"
#include "tools/levelgen/report_workers.h"

namespace levelgen {
namespace {

// Takes board pictures and records replays by running each job in its own forked process.
// MakeMedia lists the jobs, starts the engine once and then alternates between forking children
// and reaping them; a child runs Shot or Record on its inherited copy of the engine and reports
// back through its exit status alone. Results otherwise travel as files at the paths the caller
// gave. Since no job touches the parent's engine, each starts from the same state, whatever the
// order.
constexpr float kDt = 1.0f / 60.0f;
// Handed to alarm() in the child. SIGALRM ends a job that hangs, and the parent then counts it as
// failed.
constexpr int kRunTimeoutSeconds = 600;
constexpr int kShotFrames = 120;

// Exit statuses of a job's child.
constexpr int kDone = 0, kFailed = 3, kOtherEnd = 4;

// Seed and level are set before the scene is loaded, so that loading already works with both. The
// level manager is read after the waiting frames, so `score` is the value at that moment. SiteVerb
// needs winScore, k1 and k2 under exactly these keys.
int Shot(const LevelMedia& m) {
    engine::Random::Seed(m.shotSeed);
    puzzle::GlobalM::SetNextLevel(m.record);
    if (!engine::Scenes::Load("puzzle/Game")) return kFailed;
    // Two seconds without input: the lines the random fill made are gone and
    // their score popups have faded, so the picture shows the board itself.
    for (int i = 0; i < kShotFrames; ++i) engine::StepFrame(kDt);
    std::string err;
    if (!engine::platform::WriteScreenshot(m.shotPath, &err)) return kFailed;
    auto* g = engine::FindObjectOfType<puzzle::GlobalM>();
    if (!g) return kFailed;
    engine::Json j = {{"winScore", g->winScore}, {"k1", g->k1},     {"k2", g->k2},
                      {"moves", g->moves},       {"score", g->score}, {"scoreToWin", g->scoreToWin}};
    return engine::WriteFileAtomic(m.startPath, j.dump() + "\n", err) ? kDone : kFailed;
}

std::string FileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Plays the run again from its seed while recording the input. Recording starts after the scene is
// loaded and before the bot's first move, and must be finished before the exit, since _exit would
// not do it.
int Record(const LevelMedia& m, const RunToRecord& run, long frameCap) {
    const int level = m.record.levelGame;
    engine::Random::Seed(run.seed);
    puzzle::GlobalM::SetNextLevel(m.record);
    if (!engine::Scenes::Load("puzzle/Game")) return kFailed;
    // The same settings a `gamebox --headless --bot` run writes beside its events.
    const std::string replay = fmt::format(
        "gamebox --headless --scene puzzle/Game --level {} --seed {} --frames {{frames}} --script {}", level, run.seed,
        FileName(run.path));
    engine::Json meta = {{"scene", "puzzle/Game"}, {"level", level},          {"seed", run.seed},
                         {"dt", kDt},              {"size", {720, 1280}},     {"replay", replay},
                         {"bot", run.bot}};
    std::string err;
    if (!engine::StartRecording(run.path, meta, err)) return kFailed;
    auto bot = puzzle::bots::MakeBot(run.bot, run.seed);
    if (!bot) return kFailed;
    puzzle::bots::BotResult r = puzzle::bots::PlayToEnd(*bot, frameCap, kDt);
    if (!engine::FinishRecording(err)) return kFailed;
    // The script is already written at this point. A different result or score therefore yields
    // only a note in the parent and leaves the file in the site.
    return r.ended && r.won == run.won && r.score == run.score ? kDone : kOtherEnd;
}

// The handler does nothing but set this flag, which is all that can be done simply inside a signal
// handler; the loop in MakeMedia acts on it.
volatile sig_atomic_t gStop = 0;
void OnStop(int) { gStop = 1; }

struct Job {
    size_t level;
    int run;  // -1: the shot
};

}  // namespace

MediaResult MakeMedia(const std::vector<LevelMedia>& media, long frameCap, int jobs, bool progress) {
    std::vector<Job> work;
    for (size_t i = 0; i < media.size(); ++i) {
        work.push_back({i, -1});
        for (size_t r = 0; r < media[i].runs.size(); ++r) work.push_back({i, static_cast<int>(r)});
    }
    // Must come before the first fork, so that the children inherit the started engine instead of
    // each starting their own.
    BootForRuns();

    MediaResult result;
    std::map<pid_t, size_t> running;  // child -> job
    auto bar = [](int d, int total) {
        std::fprintf(stderr, "\rlevelgen: site: pictures and runs %d/%d", d, total);
        if (d == total) std::fprintf(stderr, "\n");
    };
    size_t next = 0, done = 0;
    // Text still buffered here would be copied into each child and could be printed a second time.
    std::fflush(stdout);
    std::fflush(stderr);
    auto reap = [&](bool block) {
        int status = 0;
        pid_t p = waitpid(-1, &status, block ? 0 : WNOHANG);
        if (p <= 0) return false;
        auto it = running.find(p);
        if (it == running.end()) return true;
        const Job& j = work[it->second];
        const LevelMedia& m = media[j.level];
        // A child killed by a signal, the alarm included, has no exit status; -1 puts it with the
        // failed jobs.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Only Record returns kOtherEnd, so j.run is a valid index here and not -1.
        if (code == kOtherEnd) {
            const RunToRecord& r = m.runs[static_cast<size_t>(j.run)];
            result.notes.push_back(fmt::format("level {}: the {} {} run (seed {}) ended otherwise when played again",
                                               m.record.levelGame, r.won ? "won" : "lost", r.bot, r.seed));
        } else if (code != kDone) {
            result.failed += 1;
            result.notes.push_back(fmt::format("level {}: {} could not be made", m.record.levelGame,
                                               j.run < 0 ? m.shotPath : m.runs[static_cast<size_t>(j.run)].path));
        }
        running.erase(it);
        if (progress) bar(static_cast<int>(++done), static_cast<int>(work.size()));
        return true;
    };
    const pid_t parent = getpid();
    gStop = 0;
    struct sigaction sa {
    }, oldInt{}, oldTerm{};
    sa.sa_handler = OnStop;  // no SA_RESTART: the wait below returns at once
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt);
    sigaction(SIGTERM, &sa, &oldTerm);
    while ((next < work.size() || !running.empty()) && !gStop) {
        if (next < work.size() && static_cast<int>(running.size()) < jobs) {
            const Job j = work[next];
            pid_t p = fork();
            if (p == 0) {
                // Ctrl-C in a terminal reaches the children too. They ignore it, and the parent
                // kills and collects them itself.
                signal(SIGINT, SIG_IGN);  // the parent alone decides
                signal(SIGTERM, SIG_DFL);
                // Has the kernel kill the child when the parent dies. The check after it covers a
                // parent that was gone before this call took effect.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(1);
                alarm(kRunTimeoutSeconds);
                const LevelMedia& m = media[j.level];
                // _exit skips the exit handlers and buffers inherited from the parent, which must
                // run only there.
                _exit(j.run < 0 ? Shot(m) : Record(m, m.runs[static_cast<size_t>(j.run)], frameCap));
            }
            if (p > 0) {
                // `next` moves on only after a successful fork. If fork fails while others are
                // running, one of them is awaited and the same job is tried again.
                running[p] = next++;
                continue;
            }
            if (running.empty()) {  // no child can be started at all
                // With 10 jobs and next at 4, the 6 jobs not started count as failed.
                result.failed += static_cast<int>(work.size() - next);
                break;
            }
        }
        // Reached when all slots are taken, when no job is left to start, or after a failed fork.
        // An interrupted wait is repeated unless it was a stop signal.
        while (!reap(true)) {
            if (errno == EINTR) {
                if (gStop) break;
                continue;
            }
            result.failed += static_cast<int>(running.size());  // children lost to us: cannot happen
            running.clear();
            break;
        }
    }
    if (gStop) {
        result.interrupted = true;
        for (auto& [pid, job] : running) kill(pid, SIGKILL);
        // Each killed child is awaited, so none can still be writing when SiteVerb deletes the
        // temporary directory.
        for (auto& [pid, job] : running)
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    return result;
}

}  // namespace levelgen
