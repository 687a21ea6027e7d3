// levelgen report and merge as a user runs them: the real tool in a child process.
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>
#include "levels/catalogue.h"
#include "puzzle/bots/tests/run_tools.h"
#include "tools/levelgen/report_table.h"

namespace bots_testing {
namespace {

// Both paths are fixed at compile time and go unquoted into shell commands, so they must not hold
// spaces.
const std::string kTool = LEVELGEN_REPORT_BIN;
const std::string kGamebox = GAMEBOX_BIN;

// Report merges standard error into Ran::out, which is how the tests can look for the tool's
// warnings and error lines there.
class ReportTest : public ScratchTest {
 protected:
    // A catalogue file of the shipped levels 1 to `levels`.
    std::string Catalogue(int levels) {
        const puzzle::Catalogue* shipped = puzzle::ShippedCatalogue();
        // An ASSERT cannot be used in a function that returns a value, so a null catalogue is
        // recorded as a failure and an empty path is handed back.
        EXPECT_NE(shipped, nullptr);
        if (!shipped) return "";
        puzzle::Catalogue c = *shipped;
        // The cut is made on a copy, because the shipped catalogue is reached through a pointer to
        // const.
        c.levels.resize(levels);
        std::string path = At("catalogue.json");
        Write(path, puzzle::CatalogueText(c));
        return path;
    }
    Ran Report(const std::string& args) { return RunCmd(kTool + " report " + args, true); }
};

// A newline at the very end adds no empty last line, so a header and six rows count as 7 lines.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> v;
    std::stringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

TEST_F(ReportTest, ATinyCatalogueGivesOneRowPerLevelAndBotTheSameForTheSameSeed) {
    std::string cat = Catalogue(3);
    Ran a = Report(cat + " --runs 5 --bots greedy,random --out " + At("a") + " --seed 3 --jobs 3");
    ASSERT_EQ(a.status, 0) << a.out;
    std::string csv = Read(dir / "a/report.csv");
    auto lines = Lines(csv);
    // A header plus 3 levels times 2 bots.
    ASSERT_EQ(lines.size(), 7u) << csv;
    EXPECT_EQ(lines[0],
              "level,world,bot,runs,win_rate,mean_stars,mean_moves_left,mean_score,mean_frames,errors,frame_cap_hits");
    const char* bots[] = {"greedy", "random"};
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::vector<std::string> c;
        std::stringstream in(lines[i]);
        for (std::string x; std::getline(in, x, ',');) c.push_back(x);
        ASSERT_EQ(c.size(), 11u);
        // Rows go level by level, greedy before random: rows 3 and 4 both give level 2, with
        // bots[0] and then bots[1].
        EXPECT_EQ(c[0], std::to_string((i + 1) / 2));
        EXPECT_EQ(c[1], "0");
        EXPECT_EQ(c[2], bots[(i - 1) % 2]);
        EXPECT_EQ(c[3], "5");
        double rate = std::stod(c[4]);
        EXPECT_GE(rate, 0.0);
        EXPECT_LE(rate, 1.0);
        EXPECT_GT(std::stod(c[8]), 0.0) << "frames";
        EXPECT_EQ(c[9], "0") << "errors";
    }
    EXPECT_TRUE(fs::exists(dir / "a/difficulty.png"));
    // A PNG file begins with a byte that is not a letter and then the letters PNG, so the
    // comparison starts at index 1.
    EXPECT_EQ(Read(dir / "a/difficulty.png").substr(1, 3), "PNG");

    // Two workers instead of three share the runs differently, so a result that depended on which
    // worker played a run, or on the order of finishing, would show up here.
    Ran b = Report(cat + " --runs 5 --bots greedy,random --out " + At("b") + " --seed 3 --jobs 2");
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_EQ(csv, Read(dir / "b/report.csv")) << "same seed, other number of workers";
    Ran c = Report(cat + " --runs 5 --bots greedy,random --out " + At("c") + " --seed 4 --jobs 3");
    ASSERT_EQ(c.status, 0) << c.out;
    // Without this check the equality above would also hold for a tool that ignored its seed.
    EXPECT_NE(csv, Read(dir / "c/report.csv"));
    // The level the greedy bot never wins is named at the end.
    for (size_t i = 1; i < lines.size(); i += 2)
        if (lines[i].find(",greedy,5,0.000,") != std::string::npos) {
            // The loop takes odd indexes because greedy has the first row of each level. A row
            // beginning "2,0,greedy,5,0.000," means the output must warn about level 2. If greedy
            // won something on each level, nothing is checked here.
            std::string level = lines[i].substr(0, lines[i].find(','));
            EXPECT_NE(a.out.find("levelgen: warning: level " + level + ": greedy won 0 of 5 runs"), std::string::npos)
                << a.out;
        }
}

TEST_F(ReportTest, ThreeShardsMergedAreTheWholeReport) {
    std::string cat = Catalogue(3);
    std::string common = cat + " --runs 4 --bots greedy,random --seed 11 --jobs 3 --frames 1500";
    ASSERT_EQ(Report(common + " --out " + At("whole")).status, 0);
    for (int k = 1; k <= 3; ++k) {
        Ran r = Report(common + fmt::format(" --shard {}/3 --out ", k) + At(k == 3 ? "other" : "shards"));
        ASSERT_EQ(r.status, 0) << r.out;
    }
    EXPECT_FALSE(fs::exists(dir / "shards/report.csv")) << "a shard alone writes its totals only";
    Ran partial = RunCmd(kTool + " merge " + At("shards"), true);
    EXPECT_EQ(partial.status, 2);
    EXPECT_NE(partial.out.find("shards missing of 3: 3"), std::string::npos) << partial.out;
    Ran m = RunCmd(kTool + " merge " + At("shards") + " " + At("other") + " --out " + At("merged"), true);
    ASSERT_EQ(m.status, 0) << m.out;
    EXPECT_EQ(Read(dir / "whole/report.csv"), Read(dir / "merged/report.csv"));
    EXPECT_EQ(Read(dir / "whole/totals.csv"), Read(dir / "merged/totals.csv"));
    EXPECT_EQ(Read(dir / "whole/difficulty.png"), Read(dir / "merged/difficulty.png"));
    EXPECT_EQ(Read(dir / "whole/runs.csv"), Read(dir / "merged/runs.csv"));
    EXPECT_EQ(Lines(Read(dir / "merged/runs.csv")).size(), 2u + 3 * 2 * 4) << "two header lines, then every run";
    // Shards of another seed do not join these.
    ASSERT_EQ(Report(cat + " --runs 4 --bots greedy,random --seed 12 --jobs 3 --frames 1500 --shard 3/3 --out " +
                     At("stranger"))
                  .status,
              0);
    Ran mixed = RunCmd(kTool + " merge " + At("shards") + " " + At("stranger"), true);
    EXPECT_EQ(mixed.status, 2);
    EXPECT_NE(mixed.out.find("made with other settings"), std::string::npos) << mixed.out;
}

TEST_F(ReportTest, RunsStoppedByTheFrameCapAreCounted) {
    std::string cat = Catalogue(2);
    Ran r = Report(cat + " --runs 2 --frames 60 --jobs 2 --out " + At("capped"));
    ASSERT_EQ(r.status, 0) << r.out;
    auto lines = Lines(Read(dir / "capped/report.csv"));
    // No --bots is given, yet both bots are expected: a header plus 2 levels times 2 bots.
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_NE(lines[i].find(",2,0.000,"), std::string::npos) << "two runs, none won";
        // The last three columns are mean_frames, errors and frame_cap_hits, and the expected text
        // is 9 characters long. A run stopped by the cap counts as not won, but not as an error.
        EXPECT_EQ(lines[i].substr(lines[i].size() - 9), ",60.0,0,2") << "60 frames each, no error, two cap hits";
    }
}

// Each share is a half-open range from b to e, numbered from shard 1. Starting each where the one
// before ended rules out gaps and overlaps, and ending at count rules out leftovers.
TEST(ReportShares, ShardsCoverTheWorkOnceInEqualShares) {
    for (int64_t count : {0, 1, 7, 30, 1000}) {
        for (int n : {1, 2, 3, 7, 16}) {
            int64_t next = 0;
            for (int k = 1; k <= n; ++k) {
                int64_t b = 0, e = 0;
                levelgen::ShardRange(count, k, n, b, e);
                EXPECT_EQ(b, next);
                // For 7 runs in 3 shards no share may be above 7 / 3 + 1 = 3. With fewer runs than
                // shards, such as 1 run in 7, some shares are empty.
                EXPECT_LE(e - b, count / n + 1);
                next = e;
            }
            EXPECT_EQ(next, count);
        }
    }
}

// A report's run is the run `gamebox --headless --bot` plays with the run's seed,
// also for the strong bot, whose trials fork copies of the report's player.
TEST_F(ReportTest, ARunOfTheReportIsTheRunOfTheCommandLine) {
    // The game's own catalogue where there is one: --level N plays its levels.
    std::string cat = std::string(GAMEBOX_SOURCE_DIR) + "/assets/puzzle/catalogue.json";
    if (!fs::exists(cat)) cat = Catalogue(2);
    for (const std::string bot : {"greedy", "strong:2"}) {
        SCOPED_TRACE(bot);
        const std::string out = At("one-" + bot.substr(0, 6));
        ASSERT_EQ(Report(cat + " --runs 1 --bots " + bot + " --levels 2-2 --seed 5 --jobs 1 --out " + out).status, 0);
        auto lines = Lines(Read(fs::path(out) / "totals.csv"));
        ASSERT_EQ(lines.size(), 3u);
        uint64_t seed = levelgen::RunSeed(5, 2, 0);
        Ran g = RunCmd(kGamebox + " --headless --bot " + bot + " --level 2 --seed " + std::to_string(seed));
        ASSERT_EQ(g.status, 0);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(
            g.out, m, std::regex(R"(: (won|lost) stars=(\d+) moves_left=(\d+) score=(\d+) frames=(\d+))")))
            << g.out;
        std::string expect = fmt::format("2,0,{},1,{},{},{},{},{},0,0", bot, m[1] == "won" ? 1 : 0, m[2].str(),
                                         m[3].str(), m[4].str(), m[5].str());
        EXPECT_EQ(lines[2], expect);
    }
}

// Ctrl-C: the workers stop, nothing half-written stays behind, no process is left.
// The live processes of group `group` (zombies left out), with their parents.
struct Process {
    pid_t pid;
    long parent;
};
// This reads Linux's /proc. A process may end between the listing and the reading of its stat
// file; Read then gives an empty text, which has no ')' and is skipped.
std::vector<Process> ProcessesIn(pid_t group) {
    std::vector<Process> out;
    for (auto& e : fs::directory_iterator("/proc")) {
        std::string name = e.path().filename().string();
        // Only directories named by a number are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = Read(e.path() / "stat");
        // The command name stands in parentheses and may itself hold spaces or a ')', so the
        // fields are counted from the last one. From "42 (a) b) S 7 5" the state is S, the parent
        // 7 and the group 5.
        auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::stringstream in(stat.substr(close + 2));
        std::string state;
        long ppid = 0, pgrp = 0;
        in >> state >> ppid >> pgrp;
        // A zombie has already ended and only waits to be collected by its parent, so it does not
        // count as living on.
        if (pgrp == group && state != "Z") out.push_back({static_cast<pid_t>(std::stol(name)), ppid});
    }
    return out;
}

// The processes of group `group` whose parent is `parent`.
std::vector<pid_t> ChildrenIn(pid_t group, pid_t parent) {
    std::vector<pid_t> out;
    for (const Process& p : ProcessesIn(group))
        if (p.parent == parent) out.push_back(p.pid);
    return out;
}

// `levelgen report CATALOGUE --runs RUNS --bots BOT --jobs 1 --out OUT` in a
// process group of its own (its standard error thrown away): the report's pid.
pid_t StartOneWorkerReport(const std::string& cat, const char* runs, const char* bot, const std::string& out) {
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        execl(kTool.c_str(), kTool.c_str(), "report", cat.c_str(), "--runs", runs, "--bots", bot, "--jobs", "1",
              "--out", out.c_str(), nullptr);
        _exit(127);
    }
    if (pid > 0) setpgid(pid, pid);
    return pid;
}

// The columns of the one level row of a report.csv.
std::vector<std::string> OnlyRow(const fs::path& csv) {
    auto lines = Lines(Read(csv));
    std::vector<std::string> c;
    if (lines.size() != 2) return c;
    std::stringstream in(lines[1]);
    for (std::string x; std::getline(in, x, ',');) c.push_back(x);
    return c;
}

TEST_F(ReportTest, ARunThatCrashesIsAnErrorOfItsLevelAndTheRestArePlayed) {
    std::string cat = Catalogue(1);
    // Enough runs that the player still plays when the test has found it
    // and waited a little, however fast a run is.
    pid_t pid = StartOneWorkerReport(cat, "120", "greedy", At("crashed"));
    ASSERT_GT(pid, 0);
    // The worker's player, mid-run: it crashes.
    std::vector<pid_t> players;
    auto t0 = std::chrono::steady_clock::now();
    while (players.empty() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (pid_t w : ChildrenIn(pid, pid))
            for (pid_t p : ChildrenIn(pid, w)) players.push_back(p);
    }
    ASSERT_EQ(players.size(), 1u) << "one worker with one player";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(kill(players[0], SIGSEGV), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> c = OnlyRow(dir / "crashed/report.csv");
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[3], "120") << "every run is counted";
    EXPECT_EQ(c[9], "1") << "the crashed one as an error";
}

// The strong bot's trials are copies of the player: a player that dies
// mid-trial takes them with it, the run is an error and the rest are played.
TEST_F(ReportTest, AStrongPlayerThatDiesTakesItsTrialsWithIt) {
    pid_t pid = StartOneWorkerReport(Catalogue(1), "8", "strong:3", At("strong-crashed"));
    ASSERT_GT(pid, 0);
    // A player with trials under way.
    pid_t player = 0;
    std::vector<pid_t> trials;
    auto t0 = std::chrono::steady_clock::now();
    while (trials.empty() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(20)) {
        for (pid_t w : ChildrenIn(pid, pid))
            for (pid_t p : ChildrenIn(pid, w)) {
                std::vector<pid_t> t = ChildrenIn(pid, p);
                if (!t.empty()) player = p, trials = t;
            }
        if (trials.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(trials.empty()) << "no trial seen";
    ASSERT_EQ(kill(player, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(ProcessesIn(pid).empty()) << "a trial outlived its player";
    std::vector<std::string> c = OnlyRow(dir / "strong-crashed/report.csv");
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[3], "8");
    EXPECT_EQ(c[9], "1") << "the killed run as an error";
}

// Ctrl-C, or the terminal closing (SIGHUP), stops the report and its workers at once.
TEST_F(ReportTest, AnInterruptedReportLeavesNoCsv) {
    std::string cat = Catalogue(6);
    for (int sig : {SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        std::string out = At(sig == SIGINT ? "stopped" : "hung-up");
        pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);  // a process group of its own, as a shell gives a job
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            // Far more work than the time before the interruption, however fast
            // the runs are: the Ctrl-C comes in the middle of the play.
            execl(kTool.c_str(), kTool.c_str(), "report", cat.c_str(), "--runs", "2000", "--jobs", "3", "--out",
                  out.c_str(), nullptr);
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        setpgid(pid, pid);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_EQ(kill(-pid, sig), 0);  // as a terminal sends it: to the whole group
        int status = 0;
        auto t0 = std::chrono::steady_clock::now();
        while (waitpid(pid, &status, WNOHANG) == 0) {
            ASSERT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20)) << "the report did not stop";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 130);
        EXPECT_TRUE(fs::is_directory(out));
        for (auto& e : fs::directory_iterator(out)) ADD_FAILURE() << "left behind: " << e.path();
        // No worker or run of the group lives on.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(ProcessesIn(pid).size(), 0u);
    }
}

TEST_F(ReportTest, BadInputIsOneLineAndStatusTwo) {
    std::string cat = Catalogue(3);
    Write(dir / "broken.json", "{\"levels\": [{\"number\": \"one\"}]}");
    struct Case {
        std::string args, message;
    };
    const Case cases[] = {
        {At("missing.json") + " --runs 1 --out " + At("o"),
         "levelgen: " + At("missing.json") + ": cannot be read (missing?)"},
        {At("broken.json") + " --runs 1 --out " + At("o"),
         "levelgen: " + At("broken.json") + ": not a level catalogue (no \"format\": \"gamebox level catalogue 1\")"},
        {cat + " --runs 0 --out " + At("o"), "levelgen: report: --runs 0: expected a whole number from 1"},
        {cat + " --runs 1 --bots greedy,clever --out " + At("o"),
         "levelgen: report: --bots greedy,clever: unknown bot \"clever\" (greedy, random or strong:N)"},
        {cat + " --runs 1 --shard 4/3 --out " + At("o"),
         "levelgen: report: --shard 4/3: expected K/N with 1 <= K <= N"},
        {cat + " --runs 1 --levels 9-5 --out " + At("o"),
         "levelgen: report: --levels 9-5: expected A-B, for example 1-100"},
        {cat + " --runs 1 --levels 50-60 --out " + At("o"), "levelgen: report: " + cat + ": no level in 50-60"},
        {cat + " --runs 1", "levelgen: report: --out is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Ran r = Report(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, c.message + "\n") << "one line, no usage after it";
    }
    Ran m = RunCmd(kTool + " merge " + At("nowhere"), true);
    EXPECT_EQ(m.status, 2);
    EXPECT_EQ(m.out, "levelgen: merge: " + At("nowhere") + ": not a directory\n");
    // A damaged shard is named and nothing is written.
    fs::create_directories(dir / "damaged");
    Write(dir / "damaged/totals-1-of-2.csv", "level,world,bot\n1,1,greedy\n");
    Ran d = RunCmd(kTool + " merge " + At("damaged"), true);
    EXPECT_EQ(d.status, 2);
    EXPECT_EQ(d.out,
              "levelgen: merge: " + At("damaged/totals-1-of-2.csv") + ": not a totals file of levelgen report\n");
    EXPECT_FALSE(fs::exists(dir / "damaged/report.csv"));
}

// Shard files are held to the report's own caps and to what runs can add up
// to: a merge refuses, in one line, what no report writes.
TEST_F(ReportTest, MergeRefusesShardsThatNoReportWrites) {
    std::string cat = Catalogue(1);
    for (int k = 1; k <= 2; ++k)
        ASSERT_EQ(
            Report(cat + fmt::format(" --runs 2 --bots greedy --seed 5 --jobs 1 --frames 1500 --shard {}/2 --out ", k) +
                   At("good"))
                .status,
            0);
    const std::string one = Read(dir / "good/totals-1-of-2.csv"), two = Read(dir / "good/totals-2-of-2.csv");
    // The file with its one row of totals replaced: runs, wins, stars, moves left, score, frames, errors, cap hits.
    auto row = [](const std::string& text, const std::string& cells) {
        size_t second = text.find('\n', text.find('\n') + 1);
        return text.substr(0, second + 1) + "1,0,greedy," + cells + "\n";
    };
    std::string huge = one;
    huge.replace(huge.find("shard=1/2"), 9, "shard=1/9223372036854775807");
    const std::string big = "1,1,3,0,9223372036854775807,0,0,0";
    struct Case {
        const char* name;
        std::string first, second, why;
    };
    const Case cases[] = {
        {"a shard count past the report's", huge, two, "first line: bad shard"},
        {"a negative count", row(one, "-1,0,0,0,0,0,0,0"), two, "line 3: totals that no runs give"},
        {"more wins than runs", row(one, "1,2,0,0,0,0,0,0"), two, "line 3: totals that no runs give"},
        {"more stars than runs give", row(one, "1,1,4,0,0,0,0,0"), two, "line 3: totals that no runs give"},
        {"totals past 64 bits", row(one, big), row(two, big), "totals too large to add up"},
        {"runs that do not add up", row(one, "1,0,0,0,0,0,0,0"), row(two, "0,0,0,0,0,0,0,0"), "runs in all, not 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path d = dir / "bad";
        fs::remove_all(d);
        fs::create_directories(d);
        Write(d / "totals-1-of-2.csv", c.first);
        Write(d / "totals-2-of-2.csv", c.second);
        Ran m = RunCmd(kTool + " merge " + d.string(), true);
        EXPECT_EQ(m.status, 2) << m.out;
        EXPECT_EQ(std::count(m.out.begin(), m.out.end(), '\n'), 1) << m.out;
        EXPECT_NE(m.out.find(c.why), std::string::npos) << m.out;
        EXPECT_FALSE(fs::exists(d / "report.csv"));
    }
}

// A report whose picture comes out cut short (gnuplot on a full disk says
// nothing) fails, and the old report's files (runs.csv and pass.csv too) stay together.
TEST_F(ReportTest, APictureCutShortFailsAndKeepsTheOldReport) {
    std::string cat = Catalogue(2);
    const std::string common = cat + " --runs 2 --bots greedy --jobs 2 --frames 1500 --out " + At("r");
    ASSERT_EQ(Report(common + " --seed 1").status, 0);
    std::map<std::string, std::string> before;
    for (auto& e : fs::directory_iterator(dir / "r")) before[e.path().filename()] = Read(e.path());
    ASSERT_EQ(before.size(), 5u);
    fs::create_directories(dir / "bin");
    Write(dir / "bin/gnuplot",
          "#!/bin/sh\nout=$(sed -n \"s/^set output '\\(.*\\)'$/\\1/p\" \"$1\")\n"
          "printf '\\211PNG\\r\\n\\032\\n\\000\\000\\000\\015IHDR' > \"$out\"\n");
    fs::permissions(dir / "bin/gnuplot", fs::perms::owner_all);
    Ran r = RunCmd("PATH=" + (dir / "bin").string() + ":$PATH " + kTool + " report " + common + " --seed 2", true);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("difficulty.png: gnuplot's picture is not whole"), std::string::npos) << r.out;
    std::map<std::string, std::string> after;
    for (auto& e : fs::directory_iterator(dir / "r")) after[e.path().filename()] = Read(e.path());
    EXPECT_TRUE(after == before) << "the old report's files changed, or others were left beside them";
    // A FIFO in a report file's place is refused before the work, not replaced.
    fs::remove(dir / "r/report.csv");
    ASSERT_EQ(mkfifo((dir / "r/report.csv").c_str(), 0644), 0);
    Ran f = Report(common + " --seed 2");
    EXPECT_EQ(f.status, 2) << f.out;
    EXPECT_EQ(std::count(f.out.begin(), f.out.end(), '\n'), 1) << f.out;
    EXPECT_NE(f.out.find("report.csv: cannot be written (it is a FIFO, not a regular file)"), std::string::npos)
        << f.out;
    EXPECT_TRUE(fs::is_fifo(dir / "r/report.csv"));
    EXPECT_EQ(Read(dir / "r/difficulty.png"), before["difficulty.png"]);
}

}  // namespace
}  // namespace bots_testing
