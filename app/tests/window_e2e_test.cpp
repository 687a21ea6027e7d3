// The real window under Xvfb: the scripts of tests/e2e click with xdotool and
// read the log. Skips where Xvfb or xdotool are missing.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {
// Runs an end-to-end script of tests/e2e on the program; skips on status 77.
void RunScript(const char* script) {
    std::string cmd = fmt::format("bash '{}/tests/e2e/{}' '{}' 2>&1", GAMEBOX_SOURCE_DIR, script, GAMEBOX_BIN);
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int st = pclose(p);
    int status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (status == 77) GTEST_SKIP() << out;
    EXPECT_EQ(status, 0) << out;
}
}  // namespace

TEST(WindowE2E, HubCardOpensItsGameAndEscapeComesBack) { RunScript("window_e2e.sh"); }

// The zone map and the jewel game entered from the hub, and the window's seed.
TEST(WindowE2E, GamesEnteredFromTheHubAndTheWindowsSeed) { RunScript("window_faults.sh"); }
