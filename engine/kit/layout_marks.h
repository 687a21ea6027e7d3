#pragma once
// Marks that layout checks read.
#include "engine/core/object.h"

namespace engine::kit {

// Content that runs past the screen's edges on purpose (a list or a map the
// player scrolls or pans): its labels and buttons may leave the screen along
// the axes that scroll. The content of a ScrollRect needs no mark: what its
// view clips away along its scrolling axes is not on screen.
class Scrollable : public Component {
 public:
    bool horizontal = true, vertical = true;
};

// A passing effect (a countdown digit, a praise message) drawn over the
// layout on purpose: layout checks leave it and its children out.
class Effect : public Component {};

// A world object the player taps as a button (a sprite with a collider),
// checked like an interface button.
class ScreenButton : public Component {};

}  // namespace engine::kit
