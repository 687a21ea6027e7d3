#pragma once
// Building blocks of the jewel scenes: sprites, labels, round buttons, the camera.
#include <string>
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace jewel {

// Everything lives in world space; the camera frames x -1.5 .. 7.5 and
// y -3 .. 13 on a phone held upright, the board's cells being (0..6, 0..8).
engine::Object* MakeCamera();
engine::Object* MakeSprite(const std::string& name, engine::Object* parent, engine::Vec3 localPos,
                           engine::Shape shape, engine::Color c, engine::Vec2 size);
engine::Object* MakeLabel(const std::string& name, engine::Object* parent, engine::Vec3 localPos,
                          const std::string& text, float fontSize, engine::Color c, bool bold = false,
                          engine::TextAlign align = engine::TextAlign::Center);
// A button recognised by its name: a shape with a symbol and a collider on the button layer.
engine::Object* MakeButton(const std::string& name, engine::Vec3 pos, engine::Shape shape, engine::Vec2 size,
                           engine::Color c, const std::string& glyph);

}  // namespace jewel
