#pragma once
// The climb shown at the top: the height the figure has reached above where it
// started (whole units) and the best height ever, kept in the settings store
// under "AsteroidsBest" (the kit's RoundBest shows both and raises the best).
// The climb is measured against the field, which sinks at `fieldSpeed`: a hop
// to a higher rock counts at once, however far the rocks sink afterwards, and
// riding a rock down loses nothing. It stops once the figure is out of play.
#include "arcade/asteroids/player_as.h"
#include "engine/core/object.h"
#include "engine/kit/round_best.h"
#include "engine/render/text.h"

namespace asteroids {

inline constexpr const char* kBestKey = "AsteroidsBest";

class HeightScore : public engine::kit::RoundBest {
 public:
    engine::Ref<PlayerAS> player;
    engine::Ref<engine::TextLabel>& heightTxt = roundTxt;  // "HEIGHT  3 m"
    int& height = round;   // highest whole units climbed in this run
    float fieldSpeed = 1;  // how fast the rocks sink, units per second

    HeightScore() : RoundBest({.key = kBestKey, .roundText = "HEIGHT  {0} m", .bestText = "BEST  {0} m"}) {}
    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(player);
        FIELD(heightTxt);
        FIELD(bestTxt);
        FIELD(height);
        FIELD(best);
        FIELD(fieldSpeed);
    }

 private:
    float startY_ = 0;
    bool started_ = false;
    float sunk_ = 0;  // how far the field has sunk since the start
};

}  // namespace asteroids
