#pragma once
// The climb shown at the top: the height the figure has reached above where it
// started (whole units) and the best height ever, kept in the settings store
// under "AsteroidsBest". The best is written only when it grows.
// The climb is measured against the field, which sinks at `fieldSpeed`: a hop
// to a higher rock counts at once, however far the rocks sink afterwards, and
// riding a rock down loses nothing. It stops once the figure is out of play.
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
    int height = 0;        // highest whole units climbed in this run
    int best = 0;          // best of all runs
    int bestBefore = 0;    // the best as this run began (a new best passes it)
    float fieldSpeed = 1;  // how fast the rocks sink, units per second

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(player);
        FIELD(heightTxt);
        FIELD(bestTxt);
        FIELD(height);
        FIELD(best);
        FIELD(bestBefore);
        FIELD(fieldSpeed);
    }

 private:
    float startY_ = 0;
    bool started_ = false;
    float sunk_ = 0;  // how far the field has sunk since the start
    void Show();
};

}  // namespace asteroids
