#pragma once
// The small picture on each hub card, drawn from shapes in the game's colour.
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hub {

// Fills `frame` (an interface element, about 120 × 120) with `picture` in colour `color`.
void BuildPicture(engine::Object* frame, engine::CardPicture picture, engine::Color color, bool available);

}  // namespace hub
