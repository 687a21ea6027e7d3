/*
 * Runs a command line through the shell with its two output streams sent to separate files in the
 * working folder, then reads both back whole, deletes them and returns the text with the exit
 * status.
 */
#include "support/program.h"
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace harness {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramResult RunGamebox(const std::filesystem::path& dir, const std::string& args, const std::string& prefix) {
    static std::atomic<int> runs{0};
    // The process id keeps parallel test processes apart and the atomic counter keeps runs within
    // one process apart.
    const std::string name = fmt::format(".run-{}-{}", ::getpid(), runs++);
    const std::filesystem::path out = dir / (name + ".out"), err = dir / (name + ".err");
    const std::string cmd = fmt::format("cd '{}' && {} {} {} >'{}' 2>'{}'", dir.string(), prefix, GAMEBOX_BIN, args,
                                        out.string(), err.string());
    ProgramResult r;
    const int st = std::system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

}  // namespace harness
