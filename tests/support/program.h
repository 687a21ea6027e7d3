#pragma once
// The built program run from a test, and the files it writes read back.
#include <filesystem>
#include <string>

namespace harness {

// The whole of a file, byte for byte ("" when it cannot be read).
std::string ReadAll(const std::filesystem::path& p);

struct ProgramResult {
    int status = -1;  // the exit status; -1 when the program did not exit
    std::string out, err;
};

// Runs `prefix` gamebox `args` in the folder `dir` (prefix: strace,
// setpriv... or nothing) and returns what it printed. Several runs may go on
// at once in one folder: each catches its output in files of its own, removed
// again before it returns.
ProgramResult RunGamebox(const std::filesystem::path& dir, const std::string& args, const std::string& prefix = "");

}  // namespace harness
