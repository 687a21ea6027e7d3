// The real window under Xvfb: tests/e2e/window_e2e.sh clicks a hub card with
// xdotool and reads the log. Skips where Xvfb or xdotool are missing.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdio>
#include <string>

TEST(WindowE2E, HubCardOpensItsGameAndEscapeComesBack) {
    std::string cmd = fmt::format("bash '{}/tests/e2e/window_e2e.sh' '{}' 2>&1", GAMEBOX_SOURCE_DIR, GAMEBOX_BIN);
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
