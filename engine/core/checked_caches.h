#pragma once
// Checked caches. Where a kept answer stands in for a computation (a figure
// at rest, a line check, a lookup by type), the checked mode computes the
// answer afresh beside it and stops at the first difference: a kept answer
// that hangs on something its keeper does not watch is found where it goes
// stale, not frames later in a wrong board.
//
// On from the start in a build configured with GAMEBOX_CHECKED_CACHES (the
// sanitizer build of ./test); the soak and the golden-trace tests switch it
// on at run time.
//
//   if (CheckedCaches::On()) [[unlikely]]
//       if (fresh != kept) CheckedCaches::Stale("figure rest", "...");
#include <string>

namespace engine::CheckedCaches {

enum class Mode {
    Off,
    Abort,   // a stale answer is logged as an error, then the program aborts
    Report,  // logged as an error only (the soak turns that into a fault with a replay)
};

namespace detail {
extern Mode mode;
}  // namespace detail

inline bool On() { return detail::mode != Mode::Off; }
Mode GetMode();
void SetMode(Mode m);

// A kept answer differs from the one computed afresh: "checked cache: CACHE:
// WHAT" goes to standard error and the program aborts; in Report mode it is
// logged as an error instead.
[[gnu::cold]] void Stale(const char* cache, const std::string& what);

// Sets a mode for its lifetime and restores the one before.
class Scope {
 public:
    explicit Scope(Mode m = Mode::Abort) : before_(GetMode()) { SetMode(m); }
    ~Scope() { SetMode(before_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

 private:
    Mode before_;
};

}  // namespace engine::CheckedCaches
