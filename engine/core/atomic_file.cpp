/*
 * Replaces files by checking the target, filling a temporary file beside it, flushing that and
 * renaming it into place. Both writers begin with OpenTempFor; WriteFileAtomic then keeps the
 * descriptor and writes the bytes itself, while WriteViaTemp hands the name to a callback. The
 * flush has to come before the rename, or a crash could leave the final name on incomplete data.
 * Failures come back as text made from errno. Two read-only checks complete it: one walks the
 * chunks of a PNG, the other compares file identity.
 */
#include "engine/core/atomic_file.h"
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace engine {
namespace {
// A bare file name has no parent path, so it stands for the working directory.
std::string FolderOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// Room a temporary name needs beyond the target's: ".tmp-<pid>-<n>".
constexpr size_t kTempSuffixRoom = 32;

// The name stays in the target's folder because rename cannot cross file systems. With process id
// 42, "a/b.png" first gives "a/b.png.tmp-42-0".
std::string TempName(const std::string& path, int n) {
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(n);
}

std::string ErrnoText(int e) { return std::string("cannot be written (") + std::strerror(e) + ")"; }

// Creates the temporary file exclusively: never an existing file, never
// through a link someone left under the name.
int CreateTemp(const std::string& path, std::string* tmp) {
    for (int n = 0; n < 100; ++n) {
        *tmp = TempName(path, n);
        int fd = open(tmp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; other errors return at once with errno
        // intact for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool SyncFile(const std::string& tmp, std::string& error) {
    int fd = open(tmp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    bool ok = fsync(fd) == 0;
    // Saved because close may overwrite errno.
    int e = errno;
    close(fd);
    if (!ok) error = ErrnoText(e);
    return ok;
}

// The rename is an entry in the folder, so the folder is flushed too. Failure is not reported, as
// the new file is already in place by then.
void SyncFolder(const std::string& dir) {
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Widening before the shift keeps a top byte of 128 or more from overflowing int. Bytes 0, 0, 1, 2
// give 258.
uint32_t Be32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
}  // namespace

std::string WhyNotWritable(const std::string& path) {
    if (path.empty()) return "no file name";
    // The longest suffix is 5 + 10 + 1 + 2 = 18 bytes with a ten-digit process id, which fits the
    // 32 reserved. PATH_MAX counts the closing zero byte, hence the stricter comparison.
    if (path.size() + kTempSuffixRoom >= PATH_MAX ||
        fs::path(path).filename().string().size() + kTempSuffixRoom > NAME_MAX)
        return "the name is too long";
    std::string dir = FolderOf(path);
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
        if (errno == ENAMETOOLONG) return "the name is too long";
        return "folder " + dir + " does not exist";
    }
    if (!S_ISDIR(st.st_mode)) return dir + " is not a folder";
    // Creating and renaming entries needs write and search permission on the folder; the target's
    // own mode is not consulted.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return "folder " + dir + " cannot be written";
    // A target that does not exist yet fails this stat and passes as writable.
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "it is a folder";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
        if (S_ISFIFO(st.st_mode)) return "it is a FIFO, not a regular file";
        if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
        if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    }
    return "";
}

namespace {
// The exclusive temporary file beside `path` that will replace it; -1 with
// `error` when `path` may not be replaced or no such file can be made.
int OpenTempFor(const std::string& path, std::string& tmp, std::string& error) {
    if (std::string why = WhyNotWritable(path); !why.empty()) {
        error = "cannot be written (" + why + ")";
        return -1;
    }
    int fd = CreateTemp(path, &tmp);
    if (fd < 0) error = ErrnoText(errno);
    return fd;
}
}  // namespace

bool WriteViaTemp(const std::string& path, const std::function<bool(const std::string&, std::string&)>& write,
                  std::string& error) {
    std::string tmp;
    int fd = OpenTempFor(path, tmp, error);
    if (fd < 0) return false;
    // The callback works by name, so the descriptor is dropped while the empty file keeps the name
    // reserved.
    close(fd);
    // A failed write skips the flush, so the callback's own error text survives.
    if (!write(tmp, error) || !SyncFile(tmp, error)) {
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = ErrnoText(errno);
        std::remove(tmp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string& error) {
    std::string tmp;
    int fd = OpenTempFor(path, tmp, error);
    if (fd < 0) return false;
    size_t done = 0;
    int e = 0;
    // A write may take only part of the data: if 4096 of 10000 bytes go out, the next call starts
    // at 4096.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so a full disk is reported to keep e nonzero.
            e = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (e == 0 && fsync(fd) != 0) e = errno;
    // Closes even after a failure, but e keeps the first error. An error first seen at close also
    // stops the rename.
    if (close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && std::rename(tmp.c_str(), path.c_str()) != 0) e = errno;
    if (e != 0) {
        error = ErrnoText(e);
        std::remove(tmp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool IsWholePng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Twenty bytes are the signature plus one empty chunk: length, type and checksum take 12. A
    // file that cannot be read gives no bytes and fails here.
    if (bytes.size() < 8 + 12 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = Be32(p + at);
        // The loop condition keeps this subtraction from wrapping. In a 100-byte file, a chunk at
        // 33 may hold at most 55 bytes. Checksums are not verified.
        if (length > bytes.size() - at - 12) return false;  // a chunk cut short
        const std::string type(bytes.data() + at + 4, 4);
        if (at == 8 && type != "IHDR") return false;
        at += 12 + length;
        // The end chunk must be empty and finish on the last byte, so trailing data fails.
        if (type == "IEND") return length == 0 && at == bytes.size();
    }
    return false;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    // Comparing resolved paths also works for files that do not exist yet; the device and inode
    // test below needs both to exist.
    fs::path pa = fs::weakly_canonical(fs::absolute(a), ea), pb = fs::weakly_canonical(fs::absolute(b), eb);
    if (!ea && !eb && pa == pb) return true;
    struct stat sa {
    }, sb{};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace engine
