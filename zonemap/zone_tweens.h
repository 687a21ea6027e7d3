#pragma once
// The map's tweens. Each property of an object runs one tween at a time: a
// new tween of a property replaces the one already running on it, so a quick
// tap back and forth never has two tweens pulling one zone apart.
#include <functional>
#include <string>
#include "engine/core/tween.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace zonemap::ZoneTweens {

engine::TweenRef Move(engine::Object* o, engine::Vec3 world, float d, engine::Ease e);
engine::TweenRef MoveLocal(engine::Object* o, engine::Vec3 local, float d, engine::Ease e);
engine::TweenRef Scale(engine::Object* o, float uniform, float d, engine::Ease e);
engine::TweenRef SpriteColour(engine::SpriteRenderer* s, engine::Color to, float d, engine::Ease e);
engine::TweenRef LabelColour(engine::TextLabel* t, engine::Color to, float d, engine::Ease e);
engine::TweenRef LabelText(engine::TextLabel* t, const std::string& text, float d, engine::Ease e);
// Ends every map tween of the object where it stands.
void Stop(engine::Object* o);

}  // namespace zonemap::ZoneTweens
