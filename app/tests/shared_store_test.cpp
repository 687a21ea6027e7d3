// The settings store as players' programs share it: the real binary beside
// other programs holding the store's lock, with disk faults injected by
// strace (tests that need strace, sqlite3 or root skip without them;
// LeakSanitizer cannot run under strace, so it is off for those runs).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include "support/program.h"

namespace fs = std::filesystem;

namespace {
bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class SharedStore : public ::testing::Test {
 protected:
    fs::path dir, data, store;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("gamebox-shared-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        data = dir / "data";
        store = data / "settings.db";
        fs::create_directories(data);
    }
    void TearDown() override {
        fs::permissions(data, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // Runs `prefix` gamebox `args` (prefix: strace, setpriv...) in the test's folder.
    harness::ProgramResult Run(const std::string& args, const std::string& prefix = "") {
        return harness::RunGamebox(dir, args, prefix);
    }
    std::string Bot(int level) {
        return "--headless --bot greedy --level " + std::to_string(level) + " --data-dir data";
    }
    // The store's keys, read by a connection of the test's own.
    std::map<std::string, long long> Keys() {
        std::map<std::string, long long> keys;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    keys[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return keys;
    }
    // A store holding an earlier run's progress, closed cleanly.
    void Played() {
        harness::ProgramResult r = Run(Bot(1));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(Keys().count("Win1"));
    }
    static int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
};

// Another program holds the store's write lock far longer than SQLite's
// wait, and commits a key of its own meanwhile; two bot runs end inside
// that time. Every run saves at exit once the lock is free, and the other
// program's key stays.
TEST_F(SharedStore, RunsEndingWhileAnotherProgramHoldsTheLockLoseNoKey) {
    if (!Have("sqlite3")) GTEST_SKIP() << "no sqlite3";
    Played();
    const fs::path ready = dir / "locked";
    std::ofstream(dir / "hold.sql") << "BEGIN IMMEDIATE;\nINSERT INTO settings VALUES('Other', 7);\n.shell touch "
                                    << ready.string() << "\n.shell sleep 2.5\nCOMMIT;\n";
    const std::string hold = "sqlite3 '" + store.string() + "' < '" + (dir / "hold.sql").string() + "' &";
    ASSERT_EQ(std::system(hold.c_str()), 0);
    for (int i = 0; i < 500 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(ready));
    harness::ProgramResult two, three;
    std::thread other([&] { three = Run(Bot(3)); });
    two = Run(Bot(2));
    other.join();
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(three.status, 0) << three.err;
    auto keys = Keys();
    EXPECT_EQ(keys["Other"], 7) << "the other program's key was deleted";
    for (const char* k : {"Win1", "Score1", "Score2", "Score3"}) EXPECT_TRUE(keys.count(k)) << k;
}

// One failed read while opening is not damage: the store stays where it is
// and the player's progress is there.
TEST_F(SharedStore, OneFailedReadWhileOpeningKeepsTheProgress) {
    if (!Have("strace")) GTEST_SKIP() << "no strace";
    Played();
    harness::ProgramResult r = Run("--headless --scene puzzle/LevelSelect --frames 2 --data-dir data --dump -",
                                   "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -P '" + store.string() +
                                       "' -e trace=pread64 "
                                       "-e inject=pread64:error=EIO:when=1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"Win1\": 1"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data / "settings.db.damaged-1")) << "moved aside for one failed read";
    EXPECT_TRUE(Keys().count("Win1"));
}

// A write that fails once (a full disk) is written again later; a disk that
// stays full is reported in one line at exit, with a status that is not 0.
TEST_F(SharedStore, AFailedSaveIsRetriedAndAFailureIsReported) {
    if (!Have("strace")) GTEST_SKIP() << "no strace";
    for (const char* when : {"1", "1+"}) {
        SCOPED_TRACE(when);
        fs::remove_all(data);
        fs::create_directories(data);
        ASSERT_EQ(Run("--headless --scene demo/Touches --frames 1 --data-dir data").status, 0);
        const std::string fault = "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -P '" + store.string() +
                                  "-wal' -e trace=pwrite64 -e inject=pwrite64:error=ENOSPC:when=" + when;
        harness::ProgramResult r = Run(Bot(1), fault);
        if (std::string(when) == "1") {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(Keys().count("Win1")) << r.err;
        } else {
            EXPECT_NE(r.status, 0);
            std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
            EXPECT_EQ(last.rfind("gamebox: settings: progress was not saved (", 0), 0u) << r.err;
            EXPECT_EQ(Keys().count("Win1"), 0u);
            EXPECT_FALSE(fs::exists(data / "settings.db.damaged-1"));
        }
    }
}

// A data folder that cannot be written: progress is read and shown, the
// game plays without saving, with the notice (as root, the run is the user
// nobody's, in a folder of root's).
TEST_F(SharedStore, AReadOnlyDataFolderShowsTheProgress) {
    Played();
    std::string prefix;
    if (geteuid() == 0) {
        if (!Have("setpriv")) GTEST_SKIP() << "no setpriv";
        // The user nobody may not reach the source tree (a clone in a folder
        // of root's own): it reads a copy of the assets in the test's folder.
        fs::copy(fs::path(GAMEBOX_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
        prefix = "GAMEBOX_ASSETS='" + (dir / "assets").string() + "' setpriv --reuid=65534 --regid=65534 --clear-groups";
        fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(data, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    } else {
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    }
    std::map<std::string, std::string> before, after;
    for (auto& e : fs::directory_iterator(data)) before[e.path().filename()] = harness::ReadAll(e.path());
    harness::ProgramResult r = Run("--headless --scene puzzle/LevelSelect --frames 2 --data-dir data --dump -", prefix);
    for (auto& e : fs::directory_iterator(data)) after[e.path().filename()] = harness::ReadAll(e.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.out.find("\"Win1\": 1"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Progress will not be kept"), std::string::npos);
    EXPECT_EQ(after, before) << "a file of the data folder changed";
}

}  // namespace
