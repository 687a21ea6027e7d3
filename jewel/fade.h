#pragma once
// Material colours of jewel objects (a sprite's or a text label's colour) and
// the fade colours built from them: green and blue exchanged, alpha 0 to fade
// out, alpha 1 to fade in.
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace jewel {

inline engine::Color FadeOutColour(engine::Color c) { return {c.r, c.b, c.g, 0}; }
inline engine::Color FadeInColour(engine::Color c) { return {c.r, c.b, c.g, 1}; }

// The colour of the object's sprite, else of its text label; white when it has neither.
engine::Color MaterialColour(const engine::Object* o);
void SetMaterialColour(engine::Object* o, engine::Color c);
// Tweens the material colour (ease-out quartic unless changed by the caller).
engine::TweenRef TweenMaterialColour(engine::Object* o, engine::Color to, float seconds);
// Tweens the font size of the object's text label.
engine::TweenRef TweenFontSize(engine::Object* o, float to, float seconds);
// The object and every object below it.
std::vector<engine::Object*> Hierarchy(engine::Object* root);
// Sets the object's text label, if it has one.
void SetText(engine::Object* o, const std::string& text);
std::string TextOf(const engine::Object* o);

}  // namespace jewel
