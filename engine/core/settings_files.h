#pragma once
// The settings store's files on disk: its lock file, the sidecar files SQLite
// keeps beside it, moving a damaged file aside, and the URI that reads a file
// without writing anything beside it.
#include <string>

namespace engine::settings_files {

// SQLite keeps state beside the database in these files. A leftover WAL or
// hot journal would be replayed into a fresh file of the same name, so they
// travel with a damaged file.
inline constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path);

// Moves `file` (and its sidecars) to "<file>.damaged-<n>" with the first n
// that is free. Nothing is ever overwritten.
bool MoveAside(const std::string& file, std::string* dest, std::string* err);

// "file:...?immutable=1": opens `file` read-only and as if nothing else could
// change it, so SQLite needs no "-shm" or "-wal" file (a read-only folder).
std::string ImmutableUri(const std::string& file);

// An exclusive lock on "<file>.lock" (flock), held while the object lives.
// Programs sharing a store take it while they open the store and while they
// decide it is damaged and move it aside, so two never do that at once.
// When the lock file cannot be made (a read-only folder, where nothing can be
// moved either) the lock is not held and held() says so.
class FolderLock {
 public:
    // Waits up to `waitMs` for the lock.
    FolderLock(const std::string& file, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }

 private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine::settings_files
