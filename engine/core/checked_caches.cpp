#include "engine/core/checked_caches.h"
#include <cstdio>
#include <cstdlib>
#include "engine/core/log.h"

namespace engine::CheckedCaches {

namespace detail {
#ifdef GAMEBOX_CHECKED_CACHES
Mode mode = Mode::Abort;
#else
Mode mode = Mode::Off;
#endif
}  // namespace detail

Mode GetMode() { return detail::mode; }
void SetMode(Mode m) { detail::mode = m; }

void Stale(const char* cache, const std::string& what) {
    const std::string line = fmt::format("checked cache: {0}: {1}", cache, what);
    if (detail::mode == Mode::Report) {
        LogError(line);
        return;
    }
    // Straight to standard error: the log may not echo, and nothing runs after this.
    std::fprintf(stderr, "gamebox: %s\n", line.c_str());
    std::abort();
}

}  // namespace engine::CheckedCaches
