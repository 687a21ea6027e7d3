#pragma once
// The player's choice whether the puzzle board shows a hint (a move that makes
// a line, after a few seconds without a move). Kept in the settings store under
// "Hints": 0 off, anything else or missing on.
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"
#include "levels/ui_parts.h"

namespace puzzle {

inline constexpr const char* kHintsKey = "Hints";
bool HintsOn();
void SetHintsOn(bool on);

// The toggle of the main menu and the pause window: flips the setting and
// shows its state on `icon`.
class HintToggle : public engine::Behaviour {
 public:
    engine::Ref<engine::Image> icon;
    engine::Sprite onSprite = parts::SwitchOnFace("hintsOn", "?");
    engine::Sprite offSprite = parts::SwitchOffFace("hintsOff");

    void Start() override { Show(); }
    void Flip();
    void Show();
    void Visit(engine::Inspector& v) override {
        FIELD(icon);
        OP(Flip);
    }
};

}  // namespace puzzle
