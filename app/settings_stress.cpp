// The kill test's writer: sets key "k<i>" to i for i = 1..N as fast as the
// store allows and prints "ack i" on standard output once the write is in the
// file. tools/kill-test kills it at random moments and checks that every
// acknowledged write survived.
#include <cstdio>
#include "app/cli.h"
#include "engine/settings.h"

namespace app {

int RunSettingsStress(const Options& o) {
    engine::SettingsStore& store = engine::Settings();
    if (!store.Open(engine::DefaultSettingsPath(o.dataDir))) return Fail("--settings-stress: the store cannot be opened");
    // Go on from what an earlier, killed run left.
    long long start = store.GetInt("count", 0);
    for (long long i = start + 1; i <= start + o.settingsStress; ++i) {
        int v = static_cast<int>(i % 2000000000);
        store.SetInt("k" + std::to_string(i % 5000), v);
        store.SetInt("count", v);
        if (!store.saving()) return Fail("--settings-stress: a write did not reach the file");
        std::printf("ack %lld\n", i);
        std::fflush(stdout);
    }
    store.Close();
    return 0;
}

}  // namespace app
