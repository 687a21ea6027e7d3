#pragma once
// After `delay` seconds of play without a move, the cells of the two gems of
// a swap that makes a line (FindHintMove) glow softly, breathing. They go the
// moment the player touches the board or anything moves, and never come
// during the countdown, the pause menu or the end. Only a look: the hint
// reads the board and changes nothing in it (no random numbers, no tweens,
// no colliders). The settings key "JewelHints" (0: off; missing: on) turns
// it off; the title's HintToggle sets it.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace jewel {

class Main;

// The settings key and its reading.
inline constexpr const char* kHintsKey = "JewelHints";
bool HintsOn();

class MoveHint : public engine::Behaviour {
 public:
    engine::Ref<engine::Object> board;  // the object with the Main behaviour
    float delay = 5;

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override;

    // True while the glows show.
    bool Showing() const { return showing_; }

 private:
    void Hide();
    bool Show(const Main& m);
    float idle_ = 0;
    bool showing_ = false;
    engine::Ref<engine::Object> glows_[2];
};

// The hint's object, its two glows and the behaviour, for the board's object.
MoveHint* AddMoveHint(engine::Object* board);

}  // namespace jewel
