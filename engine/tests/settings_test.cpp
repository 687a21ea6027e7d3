#include "engine/core/settings.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/program.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// Replaces the whole file. The parent directory must exist already, since ofstream does not create
// one.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seed fixes the sequence, so a damage case has the same bytes on each run; different seeds
// keep two damaged files distinguishable.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// Runs SQL on a file with a connection of its own, outside the store.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    // Closing the last connection to a WAL database checkpoints it and removes its sidecar files,
    // so callers find everything in the main file.
    sqlite3_close(db);
}

// Sets an environment variable for the life of the object, then restores it.
class ScopedEnv {
 public:
    // A null value means the variable is unset for the object's lifetime, which differs from
    // setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may stop being valid once setenv
        // or unsetenv runs.
        if (const char* old = getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

 private:
    // Not a copy: the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

class SettingsTest : public ::testing::Test {
 protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "settings_test.XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // One level that does not exist yet, so every test also creates a directory.
        file_ = (dir_ / "data" / "settings.db").string();
        engine::SetLogEcho(false);
        // Starts the count at zero, because tests compare LogCount with exact numbers.
        engine::ClearLog();
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::SetLogEcho(true);
    }

    static size_t LogCount() { return engine::LogLines().size(); }

    fs::path dir_;
    std::string file_;
};

TEST_F(SettingsTest, MissingKeyReadsFallback) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.path(), file_);
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_EQ(store.GetInt("never.set"), 0);
    EXPECT_EQ(store.GetInt("never.set", 42), 42);
    EXPECT_FALSE(store.HasKey("never.set"));
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(LogCount(), 0u) << "a clean open logs nothing";
}

TEST_F(SettingsTest, ValuesSurviveCloseAndReopen) {
    // Keys that would break SQL built from strings, and values at the edges.
    const std::vector<std::pair<std::string, int>> cases = {
        {"zeta", 1},
        {"", 5},
        {"player's \"best\"", -3},
        {"x'); DROP TABLE settings; --", 9},
        {"volume.music", INT_MAX},
        {"volume.sfx", INT_MIN},
        {"zero", 0},
        {"h\xc3\xa9ros \xe2\x98\x85", 77},
        {std::string("nul\0inside", 10), 12},
        {std::string("nul\0other", 9), 13},
        {"Alpha", 2},
    };
    // The map gives the byte order expected of All: the empty key first, then capitals before
    // lower case. The two keys with an embedded NUL differ only after it, so a store that cut keys
    // there would merge them and come up one short.
    std::map<std::string, int> expected;
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
        for (auto& [k, v] : cases) {
            // Flipping the lowest bit always gives a different value without overflow: INT_MAX
            // becomes INT_MAX - 1 and 0 becomes 1. A lost second write would therefore show.
            store.SetInt(k, v ^ 1);  // overwritten just below
            store.SetInt(k, v);
            expected[k] = v;
        }
        store.SetInt("gone", 4);
        store.DeleteKey("gone");
        store.DeleteKey("never.there");
        EXPECT_EQ(store.GetInt("volume.sfx"), INT_MIN);
    }  // the destructor closes the file

    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    // Map entries have const keys, so they are copied into the pair type that All returns, ready
    // for a direct comparison.
    const std::vector<std::pair<std::string, int>> want(expected.begin(), expected.end());
    EXPECT_EQ(again.All(), want) << "all keys, sorted, with their last values";
    for (auto& [k, v] : cases) EXPECT_TRUE(again.HasKey(k));
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(LogCount(), 0u);
}

TEST_F(SettingsTest, DeleteAllPersists) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
        // Written after DeleteAll and found alone on reopening, which shows that the deletion
        // reached the file and that the store still accepts writes.
        store.SetInt("after", 3);
        store.Close();
        EXPECT_TRUE(store.All().empty()) << "Close forgets the values";
        EXPECT_EQ(store.path(), "");
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.All(), (std::vector<std::pair<std::string, int>>{{"after", 3}}));
}

// Each case leaves something at the store's path that is not a usable store.
struct DamageCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything. The parent
    // directory has to exist before the call.
    void (*make)(const fs::path& file);
};

const DamageCase kDamageCases[] = {
    {"random bytes", [](const fs::path& f) { WriteFile(f, RandomBytes(8192, 1)); }},
    {"database header over garbage",
     [](const fs::path& f) {
         RawSql(f,
                "PRAGMA page_size=1024; CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER);"
                "INSERT INTO settings VALUES('a', 1);");
         std::string bytes = harness::ReadAll(f);
         std::string junk = RandomBytes(bytes.size(), 2);
         bytes.replace(100, bytes.size() - 100, junk, 100);  // keep only the 100-byte header
         WriteFile(f, bytes);
     }},
    {"another program's database",
     [](const fs::path& f) {
         RawSql(f, "CREATE TABLE settings(name TEXT, colour TEXT); INSERT INTO settings VALUES('bg', 'red');");
     }},
    {"another program's database without a settings table",
     [](const fs::path& f) {
         RawSql(f, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1, 'ann');");
     }},
};

TEST_F(SettingsTest, DamagedFileIsMovedAsideAndAFreshStoreUsed) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        c.make(file_);
        const std::string original = harness::ReadAll(file_);
        ASSERT_FALSE(original.empty());
        engine::ClearLog();

        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(file_));
            ASSERT_EQ(LogCount(), 1u);
            const std::string& line = engine::LogLines()[0];
            EXPECT_NE(line.find(file_), std::string::npos) << line;
            EXPECT_NE(line.find("damaged"), std::string::npos) << line;
            EXPECT_NE(line.find(file_ + ".damaged-1"), std::string::npos) << line;
            EXPECT_EQ(store.path(), file_);
            EXPECT_TRUE(store.All().empty());
            store.SetInt("fresh", 8);
        }
        EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-1") == original) << "the damaged file is kept byte for byte";

        SettingsStore again;
        ASSERT_TRUE(again.Open(file_));
        EXPECT_EQ(again.GetInt("fresh"), 8);
        EXPECT_EQ(LogCount(), 1u) << "the fresh store opens cleanly";
    }
}

TEST_F(SettingsTest, SecondDamageNeverOverwritesTheFirst) {
    fs::create_directories(dir_ / "data");
    const std::string first = RandomBytes(3000, 3);
    const std::string second = RandomBytes(5000, 4);
    WriteFile(file_, first);
    WriteFile(file_ + ".damaged-2", "someone else's file");
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
    }
    WriteFile(file_, second);
    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-1") == first);
    EXPECT_EQ(harness::ReadAll(file_ + ".damaged-2"), "someone else's file");
    EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-3") == second);
}

TEST_F(SettingsTest, StaleJournalFilesTravelWithTheDamagedFile) {
    fs::create_directories(dir_ / "data");
    // A leftover WAL would be replayed into the fresh file if it stayed behind.
    {
        SettingsStore donor;
        ASSERT_TRUE(donor.Open((dir_ / "donor.db").string()));
        donor.SetInt("from.donor", 1);
    }
    // Copy the donor's WAL while its connection is open, before a checkpoint empties it.
    sqlite3* donor = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "donor.db").c_str(), &donor), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(donor, "PRAGMA wal_autocheckpoint=0; INSERT INTO settings VALUES('wal.only', 2);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    fs::copy_file(dir_ / "donor.db", file_);
    fs::copy_file(dir_ / "donor.db-wal", file_ + "-wal");
    sqlite3_close(donor);
    // Damage the copied main file past its header, leaving its WAL intact.
    std::string bytes = harness::ReadAll(file_);
    bytes.replace(100, bytes.size() - 100, RandomBytes(bytes.size() - 100, 5));
    WriteFile(file_, bytes);
    const std::string wal = harness::ReadAll(file_ + "-wal");
    ASSERT_FALSE(wal.empty());

    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-1") == bytes);
    EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-1-wal") == wal);
}

TEST_F(SettingsTest, FileDamagedWhileOpenIsMovedAsideAndRewritten) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    // Garble the file and its WAL and index in place, as a failing disk might.
    std::map<std::string, std::string> garbled;
    unsigned seed = 10;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string p = file_ + suffix;
        garbled[suffix] = RandomBytes(fs::file_size(p), seed++);
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        f.write(garbled[suffix].data(), static_cast<std::streamsize>(garbled[suffix].size()));
    }
    engine::ClearLog();
    store.SetInt("c", 3);
    ASSERT_EQ(LogCount(), 1u);
    EXPECT_NE(engine::LogLines()[0].find(file_ + ".damaged-1"), std::string::npos) << engine::LogLines()[0];
    EXPECT_EQ(store.path(), file_);
    store.SetInt("d", 4);
    store.Close();

    EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-1") == garbled[""]);
    EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-1-wal") == garbled["-wal"]);
    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.All(), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
}

TEST_F(SettingsTest, FileRemovedWhileOpenIsWrittenOutAgain) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    // On POSIX systems an open file lives on after its name is removed, so a write could succeed
    // and still be lost at close. The store must see that the path is gone.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_ + suffix);
    engine::ClearLog();
    store.SetInt("c", 3);
    EXPECT_EQ(LogCount(), 1u);
    store.Close();

    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.All(), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST_F(SettingsTest, UnusableLocationWorksInMemory) {
    // A regular file where a directory should be stops even root.
    WriteFile(dir_ / "plain", "not a directory");
    fs::create_directories(dir_ / "folder");
    WriteFile(dir_ / "folder" / "inside", "kept");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"parent is a file", (dir_ / "plain" / "settings.db").string()},
        {"nested under a file", (dir_ / "plain" / "deeper" / "settings.db").string()},
        {"a directory in the file's place", (dir_ / "folder").string()},
        {"empty path", ""},
    };
    for (auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        engine::ClearLog();
        SettingsStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_EQ(LogCount(), 1u);
        EXPECT_EQ(store.path(), "");
        store.SetInt("k", 5);
        EXPECT_EQ(store.GetInt("k"), 5);
        store.DeleteKey("k");
        EXPECT_FALSE(store.HasKey("k"));
    }
    EXPECT_EQ(harness::ReadAll(dir_ / "plain"), "not a directory");
    EXPECT_EQ(harness::ReadAll(dir_ / "folder" / "inside"), "kept");
}

// A damaged file in WAL mode goes aside as it was: SQLite's reading it must
// not leave "-wal" or "-shm" files beside the moved copy or the fresh store.
TEST_F(SettingsTest, DamagedWalFileGoesAsideWithoutSidecarsItNeverHad) {
    fs::create_directories(dir_ / "data");
    RawSql(file_,
           "PRAGMA page_size=1024; PRAGMA journal_mode=WAL;"
           "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER);"
           "INSERT INTO settings VALUES('a', 1); INSERT INTO settings VALUES('b', 2);");
    ASSERT_FALSE(fs::exists(file_ + "-wal"));
    std::string bytes = harness::ReadAll(file_);
    ASSERT_GE(bytes.size(), 2048u);
    bytes.replace(1024, 1024, RandomBytes(1024, 9));  // the table's page
    WriteFile(file_, bytes);
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_TRUE(harness::ReadAll(file_ + ".damaged-1") == bytes);
        for (const char* s : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(file_ + ".damaged-1" + s)) << s;
        store.SetInt("fresh", 3);
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("fresh"), 3);
}

TEST_F(SettingsTest, ReadOnlyFileIsReadButNeverMovedAside) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("kept", 6);
    }
    const std::string original = harness::ReadAll(file_);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);
    if (access(file_.c_str(), W_OK) == 0) {
        GTEST_SKIP() << "permissions do not bind this user";
    }
    SettingsStore store;
    EXPECT_FALSE(store.Open(file_));
    EXPECT_EQ(LogCount(), 1u);
    EXPECT_EQ(store.GetInt("kept"), 6) << "what could be read is still there";
    store.SetInt("kept", 7);
    EXPECT_EQ(store.GetInt("kept"), 7);
    EXPECT_TRUE(harness::ReadAll(file_) == original);
    EXPECT_FALSE(fs::exists(file_ + ".damaged-1"));
    for (const char* s : {"-wal", "-shm"}) EXPECT_FALSE(fs::exists(file_ + s)) << s;
}

// Another program's connection to the store that takes the write lock at
// once and keeps it until Commit() or the end of its life.
class OtherProgram {
 public:
    explicit OtherProgram(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        Exec("BEGIN IMMEDIATE");
    }
    ~OtherProgram() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << (err ? err : "");
        sqlite3_free(err);
    }
    void Commit() { Exec("COMMIT"); }

 private:
    sqlite3* db_ = nullptr;
};

// While another program holds the lock, our write waits; when it goes in,
// it carries our keys only, so what the other program committed meanwhile
// stays.
TEST_F(SettingsTest, KeysAnotherProgramCommittedSurviveOurDelayedWrite) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("Stars1", 2);
    {
        OtherProgram other(file_);
        store.SetInt("Win1", 1);
        other.Exec("INSERT INTO settings VALUES('Other', 7)");
        other.Commit();
    }
    store.SetInt("Score1", 134);
    store.Close();
    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.All(),
              (std::vector<std::pair<std::string, int>>{{"Other", 7}, {"Score1", 134}, {"Stars1", 2}, {"Win1", 1}}));
}

// A write that finds the lock taken does not wait for it: the change waits
// in memory, the frame loop's Upkeep() retries it, and Finish() at exit
// tries for a bounded time and says why it failed.
TEST_F(SettingsTest, AWriteThatFindsTheLockTakenIsRetriedLater) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    {
        OtherProgram other(file_);
        store.SetInt("Win1", 1);
        EXPECT_TRUE(store.pending());
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.GetInt("Win1"), 1);
        store.Upkeep();
        std::string why;
        EXPECT_FALSE(store.Finish(50, &why));
        EXPECT_NE(why.find(file_), std::string::npos) << why;
        EXPECT_NE(why.find("locked"), std::string::npos) << why;
    }
    for (int i = 0; i < 400 && store.pending(); ++i) {
        store.Upkeep();
        usleep(5000);
    }
    EXPECT_TRUE(store.saving());
    std::string why;
    EXPECT_TRUE(store.Finish(50, &why)) << why;
    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("Win1"), 1);
}

// Refresh() reads what other programs committed; a key both change ends as
// the last writer left it, and a key we changed but could not write yet
// keeps our value.
TEST_F(SettingsTest, RefreshReadsOtherProgramsKeysAndTheLastWriterWins) {
    SettingsStore a, b;
    ASSERT_TRUE(a.Open(file_));
    ASSERT_TRUE(b.Open(file_));
    b.SetInt("fromB", 5);
    b.SetInt("shared", 2);
    EXPECT_EQ(a.GetInt("fromB"), 0);
    a.Refresh();
    EXPECT_EQ(a.GetInt("fromB"), 5);
    a.SetInt("shared", 3);  // the later write
    b.Refresh();
    EXPECT_EQ(b.GetInt("shared"), 3);
    b.DeleteKey("fromB");
    a.Refresh();
    EXPECT_FALSE(a.HasKey("fromB"));
    {
        OtherProgram other(file_);
        a.SetInt("mine", 1);  // waits
        other.Exec("INSERT INTO settings VALUES('mine', 9)");
        other.Commit();
    }
    a.Refresh();
    EXPECT_EQ(a.GetInt("mine"), 1) << "our pending change is the later one";
    std::string why;
    ASSERT_TRUE(a.Finish(1000, &why)) << why;
    b.Refresh();
    EXPECT_EQ(b.GetInt("mine"), 1);
}

// A best raised by two programs: the one that has not seen the other's
// higher value never lowers it, in the file or after a refresh.
TEST_F(SettingsTest, ARaisedBestIsNeverLoweredByAnotherProgram) {
    SettingsStore a, b;
    ASSERT_TRUE(a.Open(file_));
    ASSERT_TRUE(b.Open(file_));
    a.RaiseInt("Score1", 300);
    b.RaiseInt("Score1", 200);  // b still thinks it holds nothing
    b.RaiseInt("Stars1", 2);
    a.RaiseInt("Stars1", 1);
    a.RaiseInt("Score1", 250);  // lower than a's own: nothing to write
    EXPECT_EQ(a.GetInt("Score1"), 300);
    b.Refresh();
    EXPECT_EQ(b.GetInt("Score1"), 300);
    {
        OtherProgram other(file_);  // holds the lock: b's raise waits
        b.RaiseInt("Score1", 400);
        other.Exec("UPDATE settings SET value = 500 WHERE key = 'Score1'");
        other.Commit();
    }
    b.Refresh();
    EXPECT_EQ(b.GetInt("Score1"), 500) << "the higher committed value wins over our pending raise";
    std::string why;
    ASSERT_TRUE(b.Finish(1000, &why)) << why;
    SettingsStore c;
    ASSERT_TRUE(c.Open(file_));
    EXPECT_EQ(c.GetInt("Score1"), 500);
    EXPECT_EQ(c.GetInt("Stars1"), 2);
    EXPECT_FALSE(c.HasKey("Score2"));
    c.RaiseInt("Score2", 0);  // as a missing key reads 0, nothing is stored
    EXPECT_FALSE(c.HasKey("Score2"));
}

// Two programs starting at once on a damaged store: the file goes aside
// once, and both programs' saves end up in the one fresh store.
TEST_F(SettingsTest, TwoProgramsOpeningADamagedStoreTogetherMoveItAsideOnce) {
    for (unsigned round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(dir_ / "data");
        fs::create_directories(dir_ / "data");
        WriteFile(file_, RandomBytes(4096, 20 + round));
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t kids[2];
        for (int i = 0; i < 2; ++i) {
            kids[i] = fork();
            if (kids[i] == 0) {
                close(go[1]);
                char c;
                (void)!read(go[0], &c, 1);  // both start when the pipe closes
                SettingsStore store;
                if (!store.Open(file_)) _exit(2);
                store.SetInt(fmt::format("program{}", i), 1);
                std::string why;
                _exit(store.Finish(5000, &why) ? 0 : 3);  // as a program does at exit
            }
        }
        close(go[0]);
        close(go[1]);
        for (pid_t kid : kids) {
            int status = 0;
            ASSERT_EQ(waitpid(kid, &status, 0), kid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(store.GetInt("program0"), 1);
        EXPECT_EQ(store.GetInt("program1"), 1);
        EXPECT_TRUE(fs::exists(file_ + ".damaged-1"));
        EXPECT_FALSE(fs::exists(file_ + ".damaged-2")) << "moved aside twice";
    }
}

// Another program found the store damaged and put a fresh one in its place
// while we had the old one open: our next write goes to the fresh one, with
// every key we knew that it lacks, not into the copy set aside.
TEST_F(SettingsTest, AStoreReplacedByAnotherProgramIsJoined) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("Win1", 1);
    store.SetInt("Score1", 100);
    for (const char* s : {"", "-wal", "-shm"})
        if (fs::exists(file_ + s)) fs::rename(file_ + s, file_ + ".damaged-1" + s);
    {
        SettingsStore other;
        ASSERT_TRUE(other.Open(file_));
        other.SetInt("Score1", 150);  // played again meanwhile, in the fresh store
    }
    engine::ClearLog();
    store.SetInt("Win2", 1);
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(LogCount(), 1u);
    store.Close();
    SettingsStore again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.All(), (std::vector<std::pair<std::string, int>>{{"Score1", 150}, {"Win1", 1}, {"Win2", 1}}));
}

// A data folder that cannot be written: the store is read (no "-shm" can be
// made there, so it is read as an immutable file) and nothing is written.
// Root is not bound by permissions, so as root the reading side runs as the
// user nobody, in a folder of root's.
TEST_F(SettingsTest, StoreInAReadOnlyFolderIsRead) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("kept", 6);
    }
    const fs::path data = dir_ / "data";
    std::map<std::string, std::string> before;
    for (auto& e : fs::directory_iterator(data)) before[e.path().filename()] = harness::ReadAll(e.path());
    const bool root = geteuid() == 0;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(data, root ? fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec
                               : fs::perms::owner_read | fs::perms::owner_exec);
    const pid_t kid = fork();
    if (kid == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
        if (access(data.c_str(), W_OK) == 0) _exit(21);  // the folder is writable after all
        SettingsStore store;
        if (store.Open(file_)) _exit(10);
        if (store.GetInt("kept") != 6) _exit(11);
        if (!store.notSaving()) _exit(12);
        store.SetInt("kept", 7);
        _exit(store.GetInt("kept") == 7 ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    fs::permissions(data, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 20 || WEXITSTATUS(status) == 21) GTEST_SKIP() << "cannot make a read-only folder here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 opened, 11 not read, 12 no notice, 13 lost in memory";
    std::map<std::string, std::string> after;
    for (auto& e : fs::directory_iterator(data)) after[e.path().filename()] = harness::ReadAll(e.path());
    EXPECT_EQ(after, before);
}

TEST(SettingsGlobal, WorksInMemoryBeforeOpen) {
    engine::SettingsStore& s = engine::Settings();
    EXPECT_EQ(&s, &engine::Settings());
    EXPECT_EQ(s.path(), "");
    s.SetInt("early", 3);
    EXPECT_EQ(s.GetInt("early"), 3);
    // Settings() is one object for the whole process, so closing it also keeps this value from
    // reaching later tests.
    s.Close();
    EXPECT_FALSE(s.HasKey("early"));
}

// The data directory argument comes first, then XDG_DATA_HOME if it is an absolute path, then
// HOME. An empty string counts as not given, and a trailing slash on the directory is not doubled.
TEST(DefaultSettingsPath, FollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        const char* dataDir;
        const char* xdg;
        const char* home;
        std::string want;
    };
    const Case cases[] = {
        {"data dir wins", "/games/data", "/xdg", "/home/p", "/games/data/settings.db"},
        {"data dir with slash", "rel/dir/", nullptr, "/home/p", "rel/dir/settings.db"},
        {"xdg", "", "/xdg/share", "/home/p", "/xdg/share/gamebox/settings.db"},
        {"empty xdg", "", "", "/home/p", "/home/p/.local/share/gamebox/settings.db"},
        {"relative xdg is ignored", "", "share", "/home/p", "/home/p/.local/share/gamebox/settings.db"},
        {"home", "", nullptr, "/home/p", "/home/p/.local/share/gamebox/settings.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null entry unsets the variable. Both guards restore the environment at the end of each
        // round, so cases cannot affect one another.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::DefaultSettingsPath(c.dataDir), c.want);
    }
}

// Ties each value to its index, so a check can recompute it without a list: k0 holds -7 and k1
// holds 24.
int KillTestValue(int i) { return i * 31 - 7; }

// Forks a child that opens `file` and writes k<first>, k<first+1>, ...,
// reporting each index on a pipe once SetInt has returned. Once `wanted`
// reports are in (or time runs out) the child is SIGKILLed. Returns the last
// reported index, or first - 1 when there was none.
int WriteUntilKilled(const std::string& file, int first, int wanted) {
    int fds[2];
    if (pipe(fds) != 0) return first - 1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        SettingsStore store;
        // _exit skips the exit handlers and stream flushing inherited from the test process. Codes
        // 2 and 3 tell a failed open from a failed report.
        if (!store.Open(file)) _exit(2);
        for (int i = first;; ++i) {
            store.SetInt(fmt::format("k{}", i), KillTestValue(i));
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    }
    // The parent must drop its own write end, or the draining loop below would never see end of
    // file after the child dies.
    close(fds[1]);
    int acked = first - 1;
    bool inOrder = true;
    auto readAck = [&] {
        int i;
        if (read(fds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return false;
        // Reports must arrive without gaps, since the caller treats the last index as proof of all
        // the ones before it.
        inOrder = inOrder && i == acked + 1;
        acked = i;
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (pid > 0 && acked - first + 1 < wanted && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // The 50 ms limit returns control to the loop, so the deadline is checked even when the
        // child reports nothing.
        if (poll(&p, 1, 50) > 0 && !readAck()) break;  // the child is gone
    }
    int status = 0;
    if (pid > 0) {
        kill(pid, SIGKILL);
        // Waiting until the child is gone reaps it and ensures its file locks are released before
        // the caller opens the store.
        waitpid(pid, &status, 0);
    }
    // Reads until end of file, so the result may exceed the wanted count; each of these writes was
    // reported too and must be checked.
    while (readAck()) {}  // reports sent just before the kill
    close(fds[0]);
    EXPECT_GT(pid, 0) << "fork failed";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped on its own, exit code " << WEXITSTATUS(status);
    EXPECT_TRUE(inOrder);
    return acked;
}

// Every write reported before a SIGKILL must be in the file afterwards. The
// kills land at uneven counts, so a store that batched its commits would be
// caught holding unwritten ones.
TEST_F(SettingsTest, AcknowledgedWritesSurviveSigkill) {
    int acked = -1;
    for (int wanted : {97, 211, 333}) {
        SCOPED_TRACE(wanted);
        // Numbering continues across rounds: if the first ends at 96, the next child starts at
        // k97. Each round thus also rechecks the writes of earlier children.
        const int first = acked + 1;
        acked = WriteUntilKilled(file_, first, wanted);
        ASSERT_GE(acked - first + 1, 20) << "the child made too little progress to test anything";

        SettingsStore store;
        ASSERT_TRUE(store.Open(file_));
        EXPECT_EQ(LogCount(), 0u) << "the killed child left a sound file";
        int missing = 0;
        for (int i = 0; i <= acked; ++i) {
            // INT_MIN is no value KillTestValue gives for these indices, so an absent key counts
            // as missing just like a wrong value.
            if (store.GetInt(fmt::format("k{}", i), INT_MIN) != KillTestValue(i)) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << acked + 1 << " acknowledged writes";
        // At most the write in flight got in without being reported.
        for (auto& [k, v] : store.All()) {
            const int i = std::stoi(k.substr(1));
            // The child may die after SetInt has stored a value but before the report is sent,
            // which allows one extra key. Even that one must hold its full, correct value.
            EXPECT_LE(i, acked + 1) << k;
            EXPECT_EQ(v, KillTestValue(i)) << k;
        }
    }
}

}  // namespace
