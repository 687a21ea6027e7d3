/*
 * Checks outside input for size, kind and nesting. ReadInputFile brings a bounded file into memory
 * and JsonNestingProblem scans text in a single loop without recursion, so deep nesting costs it
 * no stack. Both describe a problem in words.
 */
#include "engine/run/input_limits.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {

std::string JsonNestingProblem(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // An escaped character can't end the string: in "a\"[" the inner quote is skipped and
            // the bracket stays uncounted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A depth equal to the limit passes; with limit 2, the third opening bracket fails.
            if (++depth > limit) return "nested deeper than " + std::to_string(limit) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return "";
}

bool ReadInputFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    // Checks the open descriptor, so the file tested is the one read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "cannot be read (it is a folder)" : "cannot be read (not a regular file)";
        close(fd);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error =
            "is too large (" + std::to_string(st.st_size) + " bytes; the limit is " + std::to_string(maxBytes) + ")";
        close(fd);
        return false;
    }
    text.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        // A signal interrupted the read; nothing was lost, so try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read (") + std::strerror(errno) + ")";
            close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // Checked again because a file can grow after fstat. On this failure `text` keeps what was
        // read.
        if (text.size() > maxBytes) {
            error = "is too large (the limit is " + std::to_string(maxBytes) + " bytes)";
            close(fd);
            return false;
        }
    }
    close(fd);
    return true;
}

}  // namespace engine
