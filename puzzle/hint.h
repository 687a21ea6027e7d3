#pragma once
// The board's hint: after a few seconds in which the player could move and did
// not, a soft ring shows a figure and an arrow the way to swipe it for a line
// (the swap the greedy bot values most; the first of equals, so no random
// number is drawn). It only draws: the board, the figures and the game's
// random source are left as they are. Off when the setting "Hints" is 0.
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "puzzle/bots/board_view.h"
#include "puzzle/bots/swaps.h"

namespace puzzle {

class MatchGM;
class GlobalM;

// The swap that makes a line and is worth most on `board`; false when none makes a line.
bool HintSwap(const bots::BoardView& board, bots::Swap& out);

class BoardHint : public engine::Behaviour {
 public:
    engine::Ref<MatchGM> match;
    engine::Ref<GlobalM> global;
    float wait = 5;  // seconds without a move before the hint shows
    // The ring over the figure and the arrow toward its partner (children of this object).
    engine::Ref<engine::Object> marker;
    engine::Ref<engine::SpriteRenderer> ring, arrow;

    void LateUpdate() override;
    bool showing() const { return showing_; }
    void Visit(engine::Inspector& v) override {
        FIELD(wait);
        FIELD(marker);
    }

 private:
    float idle_ = 0, shown_ = 0;
    int moves_ = -1;
    bool showing_ = false, looked_ = false;
    engine::Vec3 from_, to_;
    void Hide();
};

}  // namespace puzzle
