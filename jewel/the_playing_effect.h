#pragma once
// The special effect set off in the current frame. Stored as a 32-bit integer.
#include <cstdint>

namespace jewel {

enum class thePlayingEffect : int32_t {
    None = 0,
    ChangeFate = 1,
    Randomize = 2,
    FlappyBird = 3,
    GemKiller = 4,  // no gem sets this one off
    TimeReset = 5,
    BLackHole = 6,
    BombermanBomb = 7,
    Freeze = 8,
    TimeIncrease = 9,
    Blindness = 10,
};

}  // namespace jewel
