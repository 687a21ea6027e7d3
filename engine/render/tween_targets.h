#pragma once
// Tweens of the drawn components' values: colours, font sizes and text reveal.
#include "engine/core/tween.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace engine::Tweens {

TweenRef ColourTo(SpriteRenderer* s, Color to, float d);
TweenRef ColourTo(Image* i, Color to, float d);
TweenRef ColourTo(TextLabel* t, Color to, float d);
// The alpha alone (fades).
TweenRef Fade(SpriteRenderer* s, float alpha, float d);
TweenRef Fade(Image* i, float alpha, float d);
TweenRef Fade(TextLabel* t, float alpha, float d);
TweenRef FontSize(TextLabel* t, float to, float d);
// Shows `text` on the label character by character; rich-text tags stay whole.
TweenRef Reveal(TextLabel* t, const std::string& text, float d);

}  // namespace engine::Tweens
