/*
 * Moves a database file out of the way together with its sidecars, builds a read-only URI, and
 * serialises programs through a lock file. MoveAside picks a numbered name by probing with Exists,
 * then renames; errno carries the outcome between the two steps, with EEXIST meaning the next
 * number is tried. Nothing here takes the lock itself, so a caller holds a FolderLock around the
 * move.
 */
#include "engine/core/settings_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace engine::settings_files {
namespace {

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The filesystem cannot refuse to replace; check by hand instead.
    if (Exists(to)) {
        // Reports the same errno as the kernel's refusal, so MoveAside goes on to the next number.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

// Does not follow symlinks, so a dangling link counts as present.
bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool MoveAside(const std::string& file, std::string* dest, std::string* err) {
    for (int n = 1; n < 10000; ++n) {
        std::string to = file + ".damaged-" + std::to_string(n);
        bool taken = Exists(to);
        // A leftover "x.damaged-1-wal" alone rules out 1, and the move goes to "x.damaged-2".
        for (const char* s : kSidecars) taken = taken || Exists(to + s);
        if (taken) continue;
        if (!RenameNoReplace(file, to)) {
            if (errno == EEXIST) continue;
            *err = std::strerror(errno);
            return false;
        }
        *dest = to;
        // The main file has already moved, so a failure from here on returns false with *dest set.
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

std::string ImmutableUri(const std::string& file) {
    std::string uri = "file:";
    const char* hex = "0123456789abcdef";
    // Unsigned, so that c >> 4 stays within 0..15 for bytes above 0x7f. "/d/a?b" becomes
    // "file:/d/a%3fb?immutable=1"; a bare '?' would start the parameters early.
    for (unsigned char c : file) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

FolderLock::FolderLock(const std::string& file, int waitMs) {
    const std::string name = file + ".lock";
    fd_ = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // flock needs no write access, so a lock file that can only be read still serves.
    if (fd_ < 0) fd_ = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        // Only a taken lock or an interrupting signal is worth another try. The deadline is
        // checked after the attempt, so a waitMs of 0 still tries once.
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace engine::settings_files
