#pragma once
// Building blocks of the jewel scenes beyond the engine's kit: round world
// buttons and the camera.
#include <string>
#include "engine/kit/kit.h"

namespace jewel {

// Everything lives in world space; the camera frames x -1.5 .. 7.5 and
// y -3 .. 13 on a phone held upright, the board's cells being (0..6, 0..8).
// On a narrower screen it shows more above and below, or only below with
// `growDown` (the game's menus wait above the view).
engine::Object* MakeCamera(bool growDown = false);
// A button recognised by its name: a shape with a symbol and a collider on the button layer.
engine::Object* MakeButton(const std::string& name, engine::Vec3 pos, engine::Shape shape, engine::Vec2 size,
                           engine::Color c, const std::string& glyph);

}  // namespace jewel
