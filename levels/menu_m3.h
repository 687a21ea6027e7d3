#pragma once
// The puzzle's main menu. Minimal for now: only the program-wide sound and
// music flags that the board and the level manager read; the menu screen
// itself comes with the scene flow.
#include "engine/core/object.h"

namespace puzzle {

class MenuM3 : public engine::Behaviour {
 public:
    // Sound effects on. Not stored: every program start begins with sound on.
    static bool sound;
    // Music on. Not stored.
    static bool music;
};

}  // namespace puzzle
