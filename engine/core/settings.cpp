#include "engine/core/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/settings_files.h"

namespace fs = std::filesystem;
using engine::settings_files::Exists;
using engine::settings_files::kSidecars;

namespace engine {
namespace {

// Durability: the file runs in WAL mode with synchronous=FULL, so every
// commit fsyncs the WAL before sqlite3_step returns. synchronous=NORMAL would
// already survive the process being killed (the committed frames are in the
// kernel's page cache once write() returns), but not a power cut or a kernel
// crash; settings change rarely, so the fsync per write is cheap insurance.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL) WITHOUT ROWID;";
constexpr const char* kPut =
    "INSERT INTO settings(key, value) VALUES(?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRaise =
    "INSERT INTO settings(key, value) VALUES(?1, ?2)"
    " ON CONFLICT(key) DO UPDATE SET value = max(value, excluded.value)";
constexpr const char* kDel = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDelAll = "DELETE FROM settings";
constexpr const char* kLoad = "SELECT key, value FROM settings";

// How long opening waits for another program holding the file's lock.
constexpr int kBusyTimeoutMs = 2000;
// How long opening waits for the lock file that another program holds while
// it opens the store (or moves a damaged one aside).
constexpr int kFolderLockWaitMs = 5000;
// Looks at a file before it counts as damaged, or before an I/O error counts
// as lasting; the pause before the next look after an I/O error grows with each one.
constexpr int kLooks = 3;
constexpr int kLookPauseMs = 30;
// Between retries of pending changes from the frame loop.
constexpr int kRetryFirstMs = 50;
constexpr int kRetryMostMs = 1000;

// Errors that mean the file's contents cannot be used as our store: it is
// not a database, it is corrupt, or shorter than its header says. While
// opening, a plain SQLITE_ERROR counts too: the file holds a "settings" table
// of some other shape, so it is not one of ours. A failed read (EIO) is not
// damage: the disk may answer the next time.
bool IsDamage(int rc, bool opening) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return true;
        case SQLITE_ERROR: return opening;
        case SQLITE_IOERR: return rc == SQLITE_IOERR_SHORT_READ;
        default: return false;
    }
}

// Errors that may pass if we look again a little later.
bool IsPassing(int rc) {
    switch (rc & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
        case SQLITE_NOMEM: return true;
        default: return false;
    }
}

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void PauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ErrText(sqlite3* db, int rc) {
    std::string s = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (s.empty()) s = sqlite3_errstr(rc);
    return s;
}

int ClampToInt(sqlite3_int64 v) {
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

int Load(sqlite3* db, std::map<std::string, int>* out) {
    std::map<std::string, int> got;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, kLoad, -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        got[std::move(key)] = ClampToInt(sqlite3_column_int64(st, 1));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    *out = std::move(got);
    return SQLITE_OK;
}

// Reads the file without writing anything beside it (no "-wal", no "-shm"):
// for a file in a folder that cannot be written. A WAL left beside it by a
// killed program is not read.
int LoadImmutable(const std::string& file, std::map<std::string, int>* out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(settings_files::ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
    if (rc == SQLITE_OK) rc = Load(db, out);
    sqlite3_close_v2(db);
    return rc;
}

// Whether the file has our table, and whether it has any other table: a
// database with tables but none of ours belongs to another program.
int Tables(sqlite3* db, bool* ours, bool* others) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &st, nullptr);
    *ours = *others = false;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        (name && std::strcmp(name, "settings") == 0 ? *ours : *others) = true;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs PRAGMA quick_check; returns its verdict in *verdict ("ok" when sound).
int QuickCheck(sqlite3* db, std::string* verdict) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        *verdict = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** st) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
}

int BindKey(sqlite3_stmt* st, const std::string& key) {
    return sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

int StepOnce(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

SettingsStore::AttachResult SettingsStore::Attach(const std::string& file, std::map<std::string, int>* loaded,
                                                  std::string* why) {
    // Reading a file in WAL mode makes SQLite create "-wal" and "-shm" files
    // beside it. A file we end up not using (damaged, read-only, busy) must be
    // left, or moved aside, exactly as it was: without sidecars it never had.
    // (Callers hold the store's lock, so no other program is opening it now.)
    bool had[std::size(kSidecars)];
    for (size_t i = 0; i < std::size(kSidecars); ++i) had[i] = Exists(file + kSidecars[i]);
    AttachResult r = AttachFile(file, loaded, why);
    if (r != AttachResult::kOk) {
        for (size_t i = 0; i < std::size(kSidecars); ++i) {
            std::error_code ec;
            if (!had[i]) fs::remove(file + kSidecars[i], ec);
        }
    }
    return r;
}

SettingsStore::AttachResult SettingsStore::AttachFile(const std::string& file, std::map<std::string, int>* loaded,
                                                      std::string* why) {
    std::error_code ec;
    const fs::file_type type = fs::status(file, ec).type();
    if (type != fs::file_type::not_found && type != fs::file_type::regular) {
        // A directory or device here is not a store gone bad; leave it alone.
        *why = "not a regular file";
        return AttachResult::kFailed;
    }
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *why = ErrText(db_, rc);
        Detach();
        // A file that is there but cannot be opened (no permission, a folder
        // that cannot be written) is read if it can be; it is not damaged.
        if (Exists(file)) LoadImmutable(file, loaded);
        return IsPassing(rc) ? AttachResult::kPassing : AttachResult::kFailed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing checkpoints the WAL into the file by default; a file we end up
    // rejecting must be moved aside exactly as we found it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string verdict = "ok";
    rc = QuickCheck(db_, &verdict);
    if (rc == SQLITE_OK && verdict != "ok") {
        *why = "integrity check: " + verdict;
        Detach();
        return AttachResult::kDamaged;
    }
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        // Readable but not writable: keep what it holds, never move it aside.
        Load(db_, loaded);
        *why = "the file is read-only";
        Detach();
        return AttachResult::kFailed;
    }
    // Read and check an existing table before changing anything, so a file
    // that turns out not to be ours is moved aside exactly as it was.
    bool ours = false, others = false;
    if (rc == SQLITE_OK) rc = Tables(db_, &ours, &others);
    if (rc == SQLITE_OK && !ours && others) {
        *why = "another program's database: it has tables but no settings table";
        Detach();
        return AttachResult::kDamaged;
    }
    if (rc == SQLITE_OK && ours) rc = Load(db_, loaded);
    if (rc == SQLITE_OK && ours) rc = Prepare(db_, kPut, &put_);  // needs `key` to be unique
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !put_) rc = Prepare(db_, kPut, &put_);
    if (rc == SQLITE_OK) rc = Prepare(db_, kRaise, &raise_);
    if (rc == SQLITE_OK) rc = Prepare(db_, kDel, &del_);
    if (rc == SQLITE_OK) rc = Prepare(db_, kDelAll, &delAll_);
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        struct stat st {};
        fileId_ = stat(file.c_str(), &st) == 0 ? FileId{st.st_dev, st.st_ino} : FileId{};
        return AttachResult::kOk;
    }

    *why = ErrText(db_, rc);
    if (IsDamage(rc, true)) {
        Detach();
        return AttachResult::kDamaged;
    }
    // Busy, out of space, a folder we may not write to (no "-shm" can be
    // made there)...: the file itself may be fine, so leave it where it is and
    // keep whatever can be read.
    if (Load(db_, loaded) != SQLITE_OK) LoadImmutable(file, loaded);
    Detach();
    return IsPassing(rc) ? AttachResult::kPassing : AttachResult::kFailed;
}

// Looks at the file up to kLooks times: a file counts as damaged only when
// a second look says so too, and an error that may pass is given time to.
SettingsStore::AttachResult SettingsStore::Look(const std::string& file, std::map<std::string, int>* loaded,
                                                std::string* why) {
    AttachResult r = AttachResult::kFailed;
    for (int look = 1; look <= kLooks; ++look) {
        loaded->clear();
        r = Attach(file, loaded, why);
        if (r == AttachResult::kOk || r == AttachResult::kFailed) return r;
        if (r == AttachResult::kDamaged && look >= 2) return r;
        // An error that may pass gets time to; the second look at a damaged
        // file needs none (the lock keeps other programs from opening it now).
        if (r == AttachResult::kPassing) PauseMs(kLookPauseMs * look);
    }
    return r;
}

void SettingsStore::Detach() {
    for (sqlite3_stmt** st : {&put_, &raise_, &del_, &delAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SettingsStore::Open(const std::string& file) {
    Close();
    wanted_ = true;
    if (file.empty()) {
        LogWarning("settings: no file given; settings will not be saved this session");
        return false;
    }
    std::error_code ec;
    fs::path dir = fs::path(file).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) {
        LogWarning("settings: cannot create directory " + dir.string() + " (" + ec.message() +
                   "); settings will not be saved this session");
        return false;
    }

    settings_files::FolderLock lock(file, kFolderLockWaitMs);
    std::string why;
    switch (Look(file, &values_, &why)) {
        case AttachResult::kOk: path_ = file; return true;
        case AttachResult::kDamaged:
            values_.clear();
            if (!lock.held() && settings_files::Exists(file + ".lock")) {
                // Another program is busy with it; moving it aside now could
                // move that program's fresh store away.
                LogWarning("settings: " + file + " looks damaged (" + why +
                           ") while another program holds it; settings will not be saved this session");
                return false;
            }
            return StartFresh(file, "is damaged (" + why + ")", true);
        case AttachResult::kPassing:
        case AttachResult::kFailed: break;
    }
    LogWarning("settings: cannot open " + file + " (" + why + "); settings will not be saved this session");
    return false;
}

bool SettingsStore::StartFresh(std::string file, const std::string& problem, bool moveAside) {
    // A file going aside must keep its WAL as it is, not have it checkpointed in.
    if (db_ && moveAside) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Detach();
    path_.clear();
    behind_ = false;
    std::string what = file + " " + problem;
    if (moveAside) {
        std::string dest, err;
        if (!settings_files::MoveAside(file, &dest, &err)) {
            LogWarning("settings: " + what + "; could not move it aside (" + err +
                       "); settings will not be saved this session");
            return false;
        }
        what += "; moved it to " + dest;
    }
    // Whatever is in memory goes into the new file (nothing, when opening).
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);  // Attach reports any failure
    std::map<std::string, int> ignored;
    std::string why;
    int rc = SQLITE_OK;
    if (Attach(file, &ignored, &why) != AttachResult::kOk || (rc = WriteAll()) != SQLITE_OK) {
        if (rc != SQLITE_OK) why = lastError_;
        Detach();
        LogWarning("settings: " + what + "; cannot make a fresh store (" + why +
                   "); settings will not be saved this session");
        return false;
    }
    path_ = file;
    changed_.clear();
    raised_.clear();
    clearAll_ = false;
    LogWarning("settings: " + what + "; started a fresh store");
    return true;
}

void SettingsStore::Close() {
    Detach();
    wanted_ = false;
    values_.clear();
    changed_.clear();
    raised_.clear();
    clearAll_ = false;
    path_.clear();
    behind_ = false;
    warned_ = false;
    nextTryMs_ = 0;
    backoffMs_ = 0;
}

SettingsStore::~SettingsStore() { Detach(); }

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::pair<std::string, int>> SettingsStore::All() const { return {values_.begin(), values_.end()}; }

const std::string& SettingsStore::path() const { return path_; }

void SettingsStore::SetInt(const std::string& key, int value) {
    auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        if (it->second == value) return;  // no change (a pending one is already recorded)
        it->second = value;
    }
    if (!db_) return;
    changed_[key] = value;
    raised_.erase(key);
    TryWrite(0);
}

void SettingsStore::RaiseInt(const std::string& key, int value) {
    if (GetInt(key) >= value) return;  // a missing key reads 0
    values_[key] = value;
    if (!db_) return;
    changed_[key] = value;
    raised_.insert(key);
    TryWrite(0);
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    if (!db_) return;
    changed_[key] = std::nullopt;
    raised_.erase(key);
    TryWrite(0);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    changed_.clear();
    raised_.clear();
    clearAll_ = true;
    TryWrite(0);
}

void SettingsStore::Upkeep() {
    if (!db_ || !pending() || NowMs() < nextTryMs_) return;
    TryWrite(0);
}

bool SettingsStore::Flush(int waitMs) {
    // Waiting helps while another program holds the lock; a full disk or a
    // failing one gets a few tries only.
    constexpr int kOtherTries = 3;
    const long long deadline = NowMs() + waitMs;
    for (int others = 0;;) {
        const long long left = deadline - NowMs();
        if (TryWrite(static_cast<int>(std::max(0LL, std::min(left, 500LL))))) return true;
        if (!db_ || left <= 0) return false;
        if (!lastBusy_ && ++others >= kOtherTries) return false;
        PauseMs(static_cast<int>(std::min(left, lastBusy_ ? 20LL : 100LL)));
    }
}

bool SettingsStore::Finish(int waitMs, std::string* why) {
    if (!pending()) return true;
    warned_ = true;  // a failure now is the caller's one line to tell
    if (db_ && Flush(waitMs)) return true;
    *why = path_.empty() ? lastError_ : path_ + ": " + lastError_;
    return false;
}

void SettingsStore::Refresh() {
    if (!db_) return;
    sqlite3_busy_timeout(db_, 0);
    std::map<std::string, int> committed;
    if (Load(db_, &committed) != SQLITE_OK) return;
    if (clearAll_) committed.clear();
    for (auto& [key, value] : changed_) {
        auto there = committed.find(key);
        if (!value) committed.erase(key);
        else if (raised_.count(key) && there != committed.end()) there->second = std::max(there->second, *value);
        else committed[key] = *value;
    }
    values_ = std::move(committed);
}

// Writes the pending changes, waiting up to `waitMs` for the lock; true when
// nothing is pending afterwards.
bool SettingsStore::TryWrite(int waitMs) {
    if (!db_) return false;
    if (!pending()) return true;
    // SQLite goes on writing to a file that was deleted under it, and all of
    // that would be gone at exit; write everything out again at the path.
    struct stat st {};
    if (stat(path_.c_str(), &st) != 0 && errno == ENOENT) {
        StartFresh(path_, "was removed while in use", false);
        return saving();
    }
    // Another program found the file damaged and put a fresh one in its
    // place: writing on into the old one would be writing into the copy set aside.
    if (fileId_.ino != 0 && (st.st_dev != fileId_.dev || st.st_ino != fileId_.ino)) Rejoin();
    if (!db_) return false;
    sqlite3_busy_timeout(db_, waitMs);
    AfterWrite(WriteChanges());
    return saving();
}

// Moves over to the file now at the path (another program's fresh store):
// it gains every key we know that it lacks, and our pending changes.
void SettingsStore::Rejoin() {
    const std::string file = path_;
    Detach();
    settings_files::FolderLock lock(file, kFolderLockWaitMs);
    std::map<std::string, int> there;
    std::string why;
    if (Attach(file, &there, &why) != AttachResult::kOk) {
        lastError_ = file + " was replaced and cannot be opened (" + why + ")";
        path_.clear();
        LogWarning("settings: " + lastError_ + "; settings will not be saved this session");
        return;
    }
    for (auto& [key, value] : values_)
        if (!there.count(key) && !changed_.count(key)) changed_[key] = value;
    for (auto& [key, value] : changed_) {
        if (value) there[key] = *value;
        else there.erase(key);
    }
    values_ = std::move(there);
    LogWarning("settings: " + file + " was replaced by another program; saving there from now on");
}

// Writes the changed keys, and only those, in one transaction.
int SettingsStore::WriteChanges() {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = ErrText(db_, rc);
        return rc;
    }
    if (clearAll_) rc = StepOnce(delAll_);
    for (auto it = changed_.begin(); rc == SQLITE_OK && it != changed_.end(); ++it) {
        sqlite3_stmt* st = !it->second ? del_ : raised_.count(it->first) ? raise_ : put_;
        rc = BindKey(st, it->first);
        if (rc == SQLITE_OK && it->second) rc = sqlite3_bind_int(st, 2, *it->second);
        if (rc == SQLITE_OK) rc = StepOnce(st);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Keep the failing code and message; the rollback's own result does not matter.
        lastError_ = ErrText(db_, rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

// Puts every value in memory into a fresh file (upserts, nothing deleted).
int SettingsStore::WriteAll() {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = ErrText(db_, rc);
        return rc;
    }
    for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) {
        rc = BindKey(put_, it->first);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(put_, 2, it->second);
        if (rc == SQLITE_OK) rc = StepOnce(put_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        lastError_ = ErrText(db_, rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void SettingsStore::AfterWrite(int rc) {
    const long long now = NowMs();
    if (rc == SQLITE_OK) {
        if (behind_) Log("settings: saving to " + path_ + " works again");
        changed_.clear();
        raised_.clear();
        clearAll_ = false;
        behind_ = false;
        warned_ = false;
        backoffMs_ = 0;
        return;
    }
    if (IsDamage(rc, false)) {
        Recover("went bad (" + lastError_ + ")");
        return;
    }
    if (!behind_) behindSinceMs_ = now;
    behind_ = true;
    // Another program holding the lock for a moment is normal; say so only
    // when it lasts, or at once for anything else (a full disk).
    const bool busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    lastBusy_ = busy;
    if (!warned_ && (!busy || now - behindSinceMs_ >= kBusyTimeoutMs)) {
        warned_ = true;
        LogWarning("settings: cannot write to " + path_ + " (" + lastError_ +
                   "); changes are kept in memory and written once writing works again");
    }
    backoffMs_ = backoffMs_ == 0 ? kRetryFirstMs : std::min(kRetryMostMs, backoffMs_ * 2);
    nextTryMs_ = now + backoffMs_;
}

// A write said the file is damaged. Look again under the lock: only a file
// damaged on the second look goes aside, and everything in memory goes into
// a fresh one; a file that reads well again takes the pending changes.
void SettingsStore::Recover(const std::string& problem) {
    const std::string file = path_;
    // Leave the file and its WAL as they are for the second look.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Detach();
    settings_files::FolderLock lock(file, kFolderLockWaitMs);
    std::map<std::string, int> committed;
    std::string why;
    AttachResult r = Attach(file, &committed, &why);
    if (r == AttachResult::kOk) {
        for (auto& [key, value] : changed_) {
            if (value) committed[key] = *value;
            else committed.erase(key);
        }
        if (!clearAll_) values_ = std::move(committed);
        sqlite3_busy_timeout(db_, 0);
        const int rc = WriteChanges();
        if (IsDamage(rc, false) && lock.held()) {
            StartFresh(file, problem, true);  // damaged again: the second look agrees
        } else if (IsDamage(rc, false)) {
            lastError_ = "the store's lock is held by another program";
            AfterWrite(SQLITE_BUSY);  // try again later, once the lock is ours
        } else {
            AfterWrite(rc);
        }
        return;
    }
    if (r == AttachResult::kDamaged && lock.held()) {
        StartFresh(file, problem, true);
        return;
    }
    lastError_ = file + " " + problem + " (" + why + ")";
    path_.clear();
    LogWarning("settings: " + lastError_ + "; settings will not be saved this session");
}

SettingsStore& Settings() {
    static SettingsStore store;
    return store;
}

std::string DefaultSettingsPath(const std::string& dataDirOverride) {
    if (!dataDirOverride.empty()) return (fs::path(dataDirOverride) / "settings.db").string();
    fs::path base;
    // XDG_DATA_HOME only counts when it is an absolute path.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = fs::path(home && *home ? home : ".") / ".local" / "share";
    }
    return (base / "gamebox" / "settings.db").string();
}

}  // namespace engine
