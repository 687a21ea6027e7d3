/*
 * Replaces a file by writing a temporary one and renaming it over the target. WriteFileAtomic
 * supplies a writer for bytes in memory and leaves the rest to WriteViaTemp, which checks the
 * folder, runs the writer, syncs, renames and then syncs the folder. That order matters: the data
 * must be on disk before the target's name points to it.
 */
#include "engine/core/atomic_file.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {
namespace {
// A bare name such as "save.json" has no parent path, so it maps to the current folder.
std::string FolderOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// Staying in the target's folder keeps the rename within one file system; the process id keeps two
// processes from sharing a temporary file.
std::string TempName(const std::string& path) { return path + ".tmp-" + std::to_string(getpid()); }

// A rename changes the folder, so the folder needs its own sync to survive a power loss. Failure
// here is ignored.
void SyncFolder(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
}  // namespace

std::string WhyNotWritable(const std::string& path) {
    if (path.empty()) return "no file name";
    std::string dir = FolderOf(path);
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return "folder " + dir + " does not exist";
    if (!S_ISDIR(st.st_mode)) return dir + " is not a folder";
    // Creating or renaming an entry needs both write and search permission on the folder.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "folder " + dir + " cannot be written";
    // A missing target is fine, but a file cannot be renamed over a folder.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a folder";
    return "";
}

bool WriteViaTemp(const std::string& path, const std::function<bool(const std::string&, std::string&)>& write,
                  std::string& error) {
    std::string why = WhyNotWritable(path);
    if (!why.empty()) {
        error = "cannot be written (" + why + ")";
        return false;
    }
    std::string tmp = TempName(path);
    if (!write(tmp, error)) {
        std::remove(tmp.c_str());
        return false;
    }
    // The writer has closed its own handle, so the file is reopened; fsync covers the file's data
    // whichever descriptor wrote it.
    int fd = open(tmp.c_str(), O_RDONLY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::string("cannot be written (") + std::strerror(errno) + ")";
        std::remove(tmp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string& error) {
    return WriteViaTemp(
        path,
        [&](const std::string& tmp, std::string& err) {
            FILE* f = std::fopen(tmp.c_str(), "wb");
            if (!f) {
                err = std::string("cannot be written (") + std::strerror(errno) + ")";
                return false;
            }
            bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
            // Flushing brings out errors held back by buffering. The call stands before "&& ok" so
            // that it runs even after a short write.
            ok = std::fflush(f) == 0 && ok;
            // Saved now because fclose may change errno.
            int e = errno;
            ok = std::fclose(f) == 0 && ok;
            // EIO stands in when no error number was set, so the message never reports success.
            if (!ok) err = std::string("cannot be written (") + std::strerror(e ? e : EIO) + ")";
            return ok;
        },
        error);
}

}  // namespace engine
