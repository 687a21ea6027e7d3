/*
 * Keeps one process-wide taker function and calls it directly with the chosen level; a later
 * SetLevelTaker replaces it, and null removes it.
 */
#include "levels/level_handoff.h"
#include "engine/core/log.h"

namespace puzzle {
namespace {
LevelTaker g_taker = nullptr;
}

void SetLevelTaker(LevelTaker taker) { g_taker = taker; }

void HandOverLevel(const LevelM3& level) {
    if (!g_taker) {
        engine::Logf("level {0} chosen but no level manager takes it", level.levelGame);
        return;
    }
    g_taker(level);
}

}  // namespace puzzle
