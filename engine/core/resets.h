#pragma once
// Process-wide state outside the world (a game's static fields, caches) that
// starts afresh with it: World::Reset() runs every hook added here, so tests
// and benchmarks reset everything with that one call.
//
//   // beside the static fields, in the game's .cpp:
//   const engine::ResetHook resetStatics{[] { MatchGM::ResetStatics(); }};
#include <functional>

namespace engine {

namespace Resets {
void Add(std::function<void()> hook);
// Runs every hook, in the order they were added (World::Reset calls it).
void RunAll();
}  // namespace Resets

// Adds its hook when constructed: a namespace-scope object beside the state it resets.
struct ResetHook {
    explicit ResetHook(std::function<void()> hook) { Resets::Add(std::move(hook)); }
};

}  // namespace engine
