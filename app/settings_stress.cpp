// The kill test's writer and checker. The writer goes on from the store's
// "count": for each next i it sets key "k<i mod 5000>" to i, then "count" to
// i, and prints "ack i" once both are in the file. tools/kill-test kills it at
// random moments and at chosen system calls, then the checker makes sure the
// store opens cleanly and holds every acknowledged write.
#include <fmt/format.h>
#include <algorithm>
#include <cstdio>
#include "app/cli.h"
#include "engine/core/settings.h"

namespace app {
namespace {
// How long a write may wait for another program's lock before the writer gives up.
constexpr int kWaitMs = 30000;
}  // namespace

int RunSettingsStress(const Options& o) {
    engine::SettingsStore& store = engine::Settings();
    if (!store.Open(engine::DefaultSettingsPath(o.dataDir)))
        return Fail("--settings-stress: the store cannot be opened");
    // Go on from what an earlier, killed run left.
    long long start = store.GetInt("count", 0);
    for (long long i = start + 1; i <= start + o.settingsStress; ++i) {
        int v = static_cast<int>(i % 2000000000);
        store.SetInt(fmt::format("k{}", i % 5000), v);
        store.SetInt("count", v);
        // Another program may hold the lock a while: acknowledge only what is in the file.
        if (!store.saving() && !store.Flush(kWaitMs)) return Fail("--settings-stress: a write did not reach the file");
        std::printf("ack %lld\n", i);
        std::fflush(stdout);
    }
    store.Close();
    return 0;
}

int RunSettingsVerify(const Options& o) {
    engine::SettingsStore& store = engine::Settings();
    std::string path = engine::DefaultSettingsPath(o.dataDir);
    if (!store.Open(path)) return Fail("--settings-verify: " + path + " cannot be opened");
    long long count = store.GetInt("count", 0);
    long long acked = o.settingsVerify;
    // At most the one write after the last acknowledgement may have landed too.
    if (count < acked || count > acked + 1)
        return Fail("--settings-verify: count is " + std::to_string(count) + " after ack " + std::to_string(acked));
    // Each of the last writes is there. (Key k<count + 1> may already hold the
    // write after the count; it is the one just below the window.)
    for (long long j = std::max(1LL, count - 4998); j <= count; ++j) {
        long long got = store.GetInt(fmt::format("k{}", j % 5000), -1);
        if (got != j)
            return Fail("--settings-verify: k" + std::to_string(j % 5000) + " is " + std::to_string(got) +
                        ", expected " + std::to_string(j));
    }
    std::printf("ok %lld\n", count);
    store.Close();
    return 0;
}

}  // namespace app
