/*
 * Runs a shell command to its end and returns its output and exit status, and gives each test an
 * empty directory that is deleted afterwards. A test names paths with At, fills files with Write,
 * runs a binary with RunCmd and inspects the results with Read.
 */
#pragma once
// Running gamebox and levelgen as a user does: the real binaries in
// child processes, in a scratch directory of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bots_testing {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out;  // standard output only
};

inline Ran RunCmd(const std::string& cmd, bool withStderr = false) {
    Ran r;
    FILE* p = popen((cmd + (withStderr ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    // A shell that did not exit normally gives -1, the same as a popen that failed.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline std::string Read(const fs::path& p) {
    // A file that cannot be opened reads as an empty text.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void Write(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class ScratchTest : public ::testing::Test {
 protected:
    fs::path dir;
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() / ("gamebox-bots-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
};

}  // namespace bots_testing
