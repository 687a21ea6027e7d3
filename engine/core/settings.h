#pragma once
// Persistent integer settings by string key, kept in one SQLite file that
// several programs may share.
//
// Reads come from an in-memory copy, so GetInt is cheap enough to call every
// frame. Every change is written through to the file before the call returns
// when the file's write lock is free; a write writes only the keys this
// program changed (one upsert or delete per key, in one transaction), never
// the whole table, so keys other programs committed are never lost. A change
// that cannot be written at once (another program holds the lock, the disk is
// full) stays pending and is retried by Upkeep() from the frame loop without
// waiting; Finish() makes one last try at exit. Refresh() reads the keys
// other programs committed; where two programs changed one key, the last
// writer wins.
//
// Damage is decided by what the file holds (a failed integrity check, a wrong
// header, another program's schema), on a second look and under a lock that
// programs sharing the store take, never by one failed read; only then is the
// file moved aside. Anything else that goes wrong with the file (unreadable,
// read-only, missing directory) is logged once and the store carries on in
// memory, with what it could read; it never throws and never discards a file
// it could not read.
//
// A store is meant to be used from one thread.
#include <map>
#include <set>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
 public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating the directory and file if needed) the store at `path`.
    // Returns false after logging when even a fresh store cannot be made; the store then works in memory only.
    // The values in memory are replaced by those in the file.
    bool Open(const std::string& path);
    // Closes the file and forgets all values; the store is then in memory only and empty.
    void Close();
    int GetInt(const std::string& key, int fallback = 0) const;  // missing key -> fallback
    // In the file when it returns, unless another program holds the lock or
    // writing fails: then pending() (retried by Upkeep() and Finish()).
    void SetInt(const std::string& key, int value);
    // A best kept by several programs: stores `value` only when it is higher
    // than the key holds here (a missing key reads 0), and the file keeps the higher of its own value
    // and ours, so a program that has not seen another's higher best never
    // lowers it.
    void RaiseInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::pair<std::string, int>> All() const;  // sorted by key
    // The file behind the store; empty while it works in memory only.
    const std::string& path() const;
    // True while every change so far is in the file (false in memory only, or
    // while changes wait to be written).
    bool saving() const { return db_ != nullptr && !pending(); }
    // True when a file was asked for but changes are not reaching it (the store
    // could not be opened or made, or writing fails): progress will not be kept.
    bool notSaving() const { return wanted_ && (db_ == nullptr || behind_); }
    // Changes not yet in the file.
    bool pending() const { return !changed_.empty() || clearAll_; }
    // The frame loop calls this every frame: retries pending changes now and
    // then, never waiting for another program's lock.
    void Upkeep();
    // Tries to write the pending changes, waiting up to `waitMs` for the lock;
    // true when nothing is pending afterwards.
    bool Flush(int waitMs);
    // At exit: tries to write the pending changes for up to `waitMs`, and, if
    // they could not be written, returns false with why in `why`.
    bool Finish(int waitMs, std::string* why);
    // Reads the keys other programs committed since; a key this program
    // changed and has not written yet keeps its value here.
    void Refresh();
    ~SettingsStore();

 private:
    // kPassing: failed for a reason that may pass (an I/O error, another program busy).
    enum class AttachResult { kOk, kDamaged, kPassing, kFailed };
    AttachResult Attach(const std::string& file, std::map<std::string, int>* loaded, std::string* why);
    AttachResult AttachFile(const std::string& file, std::map<std::string, int>* loaded, std::string* why);
    AttachResult Look(const std::string& file, std::map<std::string, int>* loaded, std::string* why);
    void Detach();
    int WriteChanges();
    int WriteAll();
    bool TryWrite(int waitMs);
    void AfterWrite(int rc);
    void Recover(const std::string& problem);
    void Rejoin();
    bool StartFresh(std::string file, const std::string& problem, bool moveAside);

    std::map<std::string, int> values_;
    // Keys changed here and not yet in the file: a value, or a deletion.
    std::map<std::string, std::optional<int>> changed_;
    std::set<std::string> raised_;  // changed keys the file keeps the higher value of
    bool clearAll_ = false;  // DeleteAll() not yet in the file
    std::string path_;
    std::string lastError_;
    sqlite3* db_ = nullptr;
    // The file the connection has open, to notice another one put in its place.
    struct FileId {
        unsigned long long dev = 0, ino = 0;
    } fileId_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* raise_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* delAll_ = nullptr;
    // A write failed; pending changes are retried from Upkeep().
    bool behind_ = false;
    bool warned_ = false;
    bool lastBusy_ = false;  // the last failed write found the lock taken
    bool wanted_ = false;  // Open() was given a file
    long long nextTryMs_ = 0;
    long long behindSinceMs_ = 0;
    int backoffMs_ = 0;
};

// The program's one store. Settings() before any Open() works in memory.
SettingsStore& Settings();

// Default location: $XDG_DATA_HOME/gamebox/settings.db or ~/.local/share/gamebox/settings.db;
// a --data-dir DIR on the command line makes it DIR/settings.db (the caller passes the dir).
std::string DefaultSettingsPath(const std::string& dataDirOverride = "");

}  // namespace engine
