#include "arcade/asteroids/height_score.h"
#include <cmath>
#include "engine/core/settings.h"
#include "engine/core/time.h"

namespace asteroids {

using namespace engine;

void HeightScore::Start() {
    best = std::max(0, Settings().GetInt(kBestKey));
    bestBefore = best;
    if (player) {
        startY_ = player->gameObject()->position().y;
        started_ = true;
    }
    Show();
}

void HeightScore::Update() {
    if (!player || !player->isActiveAndEnabled()) return;
    if (!started_) {
        startY_ = player->gameObject()->position().y;
        started_ = true;
    } else {
        sunk_ += fieldSpeed * Time::deltaTime();
    }
    int now = static_cast<int>(std::floor(player->gameObject()->position().y - startY_ + sunk_));
    if (now <= height) return;
    height = now;
    if (height > best) {
        best = height;
        Settings().RaiseInt(kBestKey, best);  // another program's higher best stays
    }
    Show();
}

void HeightScore::Show() {
    if (heightTxt) heightTxt->text = "HEIGHT  " + std::to_string(height) + " m";
    if (bestTxt) bestTxt->text = "BEST  " + std::to_string(best) + " m";
}

}  // namespace asteroids
