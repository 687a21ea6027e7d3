#pragma once
// The small picture on each hub card, drawn from shapes in the game's colour.
#include <string>
#include "engine/core/object.h"

namespace hub {

// Fills `frame` (an interface element, about 120 × 120) with the picture of game `id`.
void BuildPicture(engine::Object* frame, const std::string& id, engine::Color color, bool available);

}  // namespace hub
