#pragma once
// The end of a climb: the figure has fallen below the screen (its drawing
// wholly out of view, `fallMargin` units under the bottom edge) and is not
// flying to a rock. The figure
// then stops taking taps and the end card shows the height reached and the
// best. Until then nothing changes: a figure just under the edge, with the
// marker showing where it is, can still hop back.
#include "arcade/asteroids/height_score.h"
#include "arcade/asteroids/player_as.h"
#include "engine/core/object.h"
#include "engine/kit/end_card.h"

namespace asteroids {

class FallEnd : public engine::Behaviour {
 public:
    engine::Ref<PlayerAS> player;
    engine::Ref<HeightScore> score;
    engine::Ref<engine::kit::EndCard> endCard;
    float fallMargin = 1.5f;  // units under the view's bottom edge
    bool over = false;

    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(player);
        FIELD(score);
        FIELD(endCard);
        FIELD(fallMargin);
        FIELD(over);
    }
};

}  // namespace asteroids
