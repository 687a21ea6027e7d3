// Outputs on a full disk: every write fails with ENOSPC (injected by strace;
// the test skips without it; LeakSanitizer cannot run under strace, so it
// is off for that run). The run fails and the old file stays.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "support/program.h"

namespace fs = std::filesystem;

namespace {
TEST(FullDisk, AShotOrDumpNotWrittenWholeFailsAndKeepsTheOldFile) {
    if (std::system("command -v strace >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
    const fs::path dir = fs::temp_directory_path() / ("gamebox-full-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* option : {"--shot old.png", "--dump old.png"}) {
        SCOPED_TRACE(option);
        std::ofstream(dir / "old.png") << "the old file";
        const std::string cmd = "cd '" + dir.string() +
                                "' && ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -e trace=write -e "
                                "inject=write:error=ENOSPC:when=1+ " +
                                GAMEBOX_BIN + " --headless --scene demo/Touches --frames 2 --data-dir d " + option +
                                " >/dev/null 2>&1";
        const int st = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) != 0) << st;
        EXPECT_EQ(harness::ReadAll(dir / "old.png"), "the old file");
        int files = 0;
        for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
        EXPECT_EQ(files, 1) << "a temporary file was left behind";
    }
    fs::remove_all(dir);
}
}  // namespace
