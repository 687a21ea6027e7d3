#pragma once
// The climb shown at the top: the height the figure has reached above where it
// started (whole units) and the best height ever, kept in the settings store
// under "AsteroidsBest". The best is written only when it grows.
#include <string>
#include "arcade/asteroids/player_as.h"
#include "engine/core/object.h"
#include "engine/render/text.h"

namespace asteroids {

inline constexpr const char* kBestKey = "AsteroidsBest";

class HeightScore : public engine::Behaviour {
 public:
    engine::Ref<PlayerAS> player;
    engine::Ref<engine::TextLabel> heightTxt;
    engine::Ref<engine::TextLabel> bestTxt;
    int height = 0;  // highest whole units climbed in this run
    int best = 0;    // best of all runs

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(player);
        FIELD(heightTxt);
        FIELD(bestTxt);
        FIELD(height);
        FIELD(best);
    }

 private:
    float startY_ = 0;
    bool started_ = false;
    void Show();
};

}  // namespace asteroids
