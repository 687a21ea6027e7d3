/*
 * Measures the climb as the figure's rise since the start plus the distance the field has sunk.
 */
#include "arcade/asteroids/height_score.h"
#include <cmath>
#include "engine/core/time.h"

namespace asteroids {

using namespace engine;

void HeightScore::Start() {
    RoundBest::Start();
    if (player) {
        startY_ = player->gameObject()->position().y;
        started_ = true;
    }
}

void HeightScore::Update() {
    if (!player || !player->isActiveAndEnabled()) return;
    if (!started_) {
        startY_ = player->gameObject()->position().y;
        started_ = true;
    } else {
        sunk_ += fieldSpeed * Time::deltaTime();
    }
    // Riding a rock for 2 s at speed 1 gives floor(-2 + 2) = 0.
    Reach(static_cast<int>(std::floor(player->gameObject()->position().y - startY_ + sunk_)));
}

}  // namespace asteroids
