#pragma once
// Persistent integer settings by string key, kept in one SQLite file.
//
// Reads come from an in-memory copy, so GetInt is cheap enough to call every
// frame. Every change is written through to the file before the call returns.
// Anything that goes wrong with the file (damaged, unreadable, read-only,
// missing directory) is logged once and the store carries on in memory; it
// never throws and never discards a file it could not read.
//
// A store is meant to be used from one thread.
#include <map>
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
    void SetInt(const std::string& key, int value);              // durable when it returns
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::pair<std::string, int>> All() const;  // sorted by key
    // The file behind the store; empty while it works in memory only.
    const std::string& path() const;
    // True while every change so far is in the file (false in memory only, or
    // while writing fails).
    bool saving() const { return db_ != nullptr && !behind_; }
    // True when a file was asked for but changes are not reaching it (the store
    // could not be opened or made, or writing fails): progress will not be kept.
    bool notSaving() const { return wanted_ && !saving(); }
    ~SettingsStore();

 private:
    enum class AttachResult { kOk, kDamaged, kFailed };
    AttachResult Attach(const std::string& file, std::map<std::string, int>* loaded, std::string* why);
    AttachResult AttachFile(const std::string& file, std::map<std::string, int>* loaded, std::string* why);
    void Detach();
    int WriteAll();
    void Write(sqlite3_stmt* stmt);
    void AfterWrite(int rc);
    bool StartFresh(std::string file, const std::string& problem, bool moveAside);

    std::map<std::string, int> values_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* delAll_ = nullptr;
    // A write failed; the file lags behind memory until a full rewrite works.
    bool behind_ = false;
    bool wanted_ = false;  // Open() was given a file
};

// The program's one store. Settings() before any Open() works in memory.
SettingsStore& Settings();

// Default location: $XDG_DATA_HOME/gamebox/settings.db or ~/.local/share/gamebox/settings.db;
// a --data-dir DIR on the command line makes it DIR/settings.db (the caller passes the dir).
std::string DefaultSettingsPath(const std::string& dataDirOverride = "");

}  // namespace engine
