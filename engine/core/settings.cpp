#include "engine/core/settings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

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
constexpr const char* kDel = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDelAll = "DELETE FROM settings";
constexpr const char* kLoad = "SELECT key, value FROM settings";

// How long a write waits for another process holding the file's write lock.
constexpr int kBusyTimeoutMs = 2000;

// Errors that mean the file's contents cannot be used as our store: it is
// not a database, it is corrupt, or it cannot be read. While opening, a plain
// SQLITE_ERROR counts too: the file holds a "settings" table of some other
// shape, so it is not one of ours.
bool IsDamage(int rc, bool opening) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return true;
        case SQLITE_ERROR: return opening;
        case SQLITE_IOERR: return rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ;
        default: return false;
    }
}

std::string ErrText(sqlite3* db, int rc) {
    std::string s = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (s.empty()) s = sqlite3_errstr(rc);
    return s;
}

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The filesystem cannot refuse to replace; check by hand instead.
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// SQLite keeps state beside the database in these files. A leftover WAL or
// hot journal would be replayed into a fresh file of the same name, so they
// travel with the damaged file.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Moves `file` (and its sidecars) to "<file>.damaged-<n>" with the first n
// that is free. Nothing is ever overwritten.
bool MoveAside(const std::string& file, std::string* dest, std::string* err) {
    for (int n = 1; n < 10000; ++n) {
        std::string to = file + ".damaged-" + std::to_string(n);
        bool taken = Exists(to);
        for (const char* s : kSidecars) taken = taken || Exists(to + s);
        if (taken) continue;
        if (!RenameNoReplace(file, to)) {
            if (errno == EEXIST) continue;
            *err = std::strerror(errno);
            return false;
        }
        *dest = to;
        for (const char* s : kSidecars) {
            if (Exists(file + s) && !RenameNoReplace(file + s, to + s)) {
                *err = std::string("moved the file but not its ") + s + " file: " + std::strerror(errno);
                return false;
            }
        }
        return true;
    }
    *err = "no free name to move it to";
    return false;
}

int ClampToInt(sqlite3_int64 v) {
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

int Load(sqlite3* db, std::map<std::string, int>* out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, kLoad, -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        (*out)[std::move(key)] = ClampToInt(sqlite3_column_int64(st, 1));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int HasSettingsTable(sqlite3* db, bool* has) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", -1, &st,
                                nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    *has = rc == SQLITE_ROW;
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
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
        // A file that is there but cannot be opened is as good as damaged.
        return Exists(file) ? AttachResult::kDamaged : AttachResult::kFailed;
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
    bool hasTable = false;
    if (rc == SQLITE_OK) rc = HasSettingsTable(db_, &hasTable);
    if (rc == SQLITE_OK && hasTable) rc = Load(db_, loaded);
    if (rc == SQLITE_OK && hasTable) rc = Prepare(db_, kPut, &put_);  // needs `key` to be unique
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !put_) rc = Prepare(db_, kPut, &put_);
    if (rc == SQLITE_OK) rc = Prepare(db_, kDel, &del_);
    if (rc == SQLITE_OK) rc = Prepare(db_, kDelAll, &delAll_);
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return AttachResult::kOk;
    }

    *why = ErrText(db_, rc);
    if (IsDamage(rc, true)) {
        Detach();
        return AttachResult::kDamaged;
    }
    // Busy, out of space, a directory we may not write to...: the file itself
    // may be fine, so leave it where it is and keep whatever could be read.
    Load(db_, loaded);
    Detach();
    return AttachResult::kFailed;
}

void SettingsStore::Detach() {
    for (sqlite3_stmt** st : {&put_, &del_, &delAll_}) {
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

    std::string why;
    switch (Attach(file, &values_, &why)) {
        case AttachResult::kOk: path_ = file; return true;
        case AttachResult::kDamaged: values_.clear(); return StartFresh(file, "is damaged (" + why + ")", true);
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
        if (!MoveAside(file, &dest, &err)) {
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
        if (rc != SQLITE_OK) why = ErrText(db_, rc);
        Detach();
        LogWarning("settings: " + what + "; cannot make a fresh store (" + why +
                   "); settings will not be saved this session");
        return false;
    }
    path_ = file;
    LogWarning("settings: " + what + "; started a fresh store");
    return true;
}

void SettingsStore::Close() {
    Detach();
    wanted_ = false;
    values_.clear();
    path_.clear();
    behind_ = false;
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
        if (it->second == value && !behind_) return;  // already in the file
        it->second = value;
    }
    if (!db_) return;
    int rc = BindKey(put_, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(put_, 2, value);
    Write(rc == SQLITE_OK ? put_ : nullptr);
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0 && !behind_) return;
    if (!db_) return;
    Write(BindKey(del_, key) == SQLITE_OK ? del_ : nullptr);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    Write(delAll_);
}

// Runs one bound write statement, or, while the file lags behind memory,
// rewrites the whole table instead. A null statement means binding failed.
void SettingsStore::Write(sqlite3_stmt* stmt) {
    // SQLite goes on writing to a file that was deleted under it, and all of
    // that would be gone at exit; write everything out again at the path.
    struct stat st {};
    const bool removed = stat(path_.c_str(), &st) != 0 && errno == ENOENT;
    if (!removed && !behind_ && stmt) {
        AfterWrite(StepOnce(stmt));
        return;
    }
    if (stmt) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (removed) {
        StartFresh(path_, "was removed while in use", false);
    } else {
        AfterWrite(WriteAll());
    }
}

// Replaces the table's contents with values_ in one transaction.
int SettingsStore::WriteAll() {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = StepOnce(delAll_);
    for (auto it = values_.begin(); rc == SQLITE_OK && it != values_.end(); ++it) {
        rc = BindKey(put_, it->first);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(put_, 2, it->second);
        if (rc == SQLITE_OK) rc = StepOnce(put_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Keep the failing code; the rollback's own result does not matter.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return rc;
}

void SettingsStore::AfterWrite(int rc) {
    if (rc == SQLITE_OK) {
        if (behind_) Log("settings: saving to " + path_ + " works again");
        behind_ = false;
        return;
    }
    if (IsDamage(rc, false)) {
        // The file went bad under us; memory still has everything, so move the
        // file aside and write it all to a fresh one.
        StartFresh(path_, "went bad (" + ErrText(db_, rc) + ")", true);
        return;
    }
    if (!behind_) {
        LogWarning("settings: cannot write to " + path_ + " (" + ErrText(db_, rc) +
                   "); changes are kept in memory and saved once writing works again");
    }
    behind_ = true;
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
