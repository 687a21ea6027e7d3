/*
 * Keeps a merge tile's exponent and its shown number in step, and eases the tile towards its goal
 * each frame.
 */
#include "arcade/merge/chislo_two.h"
#include <limits>
#include <string>
#include "engine/core/time.h"

namespace merge {

using namespace engine;

void ChisloTwo::Start() { ShowNumber(); }

void ChisloTwo::Update() {
    // Capped at 1 so that a long frame lands on the goal and does not overshoot it.
    float t = std::clamp(speedMove * Time::deltaTime(), 0.0f, 1.0f);
    Vec3 p = gameObject()->position();
    gameObject()->SetPosition(p + (goalMove - p) * t);
}

int32_t ChisloTwo::GetNumber() const {
    if (num < 0) return 0;
    // 2^30 is the largest power of two that an int32_t holds; 2^31 is one past its maximum.
    if (num > 30) return std::numeric_limits<int32_t>::max();
    return int32_t{1} << num;
}

void ChisloTwo::PlusNum() {
    ++num;
    ShowNumber();
}

void ChisloTwo::ShowNumber() {
    if (textTx) textTx->text = std::to_string(GetNumber());
}

}  // namespace merge
