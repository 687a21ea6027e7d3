#pragma once
// What the interface's pointer handling knows, for drawing (pressed tint) and
// the platform (home control).
#include "engine/core/object.h"

namespace engine::ui {

// The button held down right now with the pointer still over it, or none.
Object* PressedElement();

}  // namespace engine::ui
