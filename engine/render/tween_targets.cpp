/*
 * Builds tweens on components from a getter, a setter, a target and a duration. The closures hold
 * a Ref and test it on each use, so a component destroyed midway is neither read nor written. A
 * null component gives a null tween.
 */
#include "engine/render/tween_targets.h"

namespace engine::Tweens {
namespace {
// A colour tween on component `c`; the tween ends when the component's object is gone.
template <class C>
TweenRef ColourOf(C* c, Color to, float d) {
    if (!c) return nullptr;
    Ref<C> r(c);
    return Colour(
        c->gameObject(), [r] { return r ? r->color : Color{}; },
        [r](Color v) {
            if (r) r->color = v;
        },
        to, d);
}
template <class C>
TweenRef AlphaOf(C* c, float alpha, float d) {
    if (!c) return nullptr;
    // The target takes the red, green and blue of this moment. Each step writes the whole colour,
    // so a colour set elsewhere during a fade is overwritten.
    Color to = c->color;
    to.a = alpha;
    return ColourOf(c, to, d);
}
}  // namespace

TweenRef ColourTo(SpriteRenderer* s, Color to, float d) { return ColourOf(s, to, d); }
TweenRef ColourTo(Image* i, Color to, float d) { return ColourOf(i, to, d); }
TweenRef ColourTo(TextLabel* t, Color to, float d) { return ColourOf(t, to, d); }
TweenRef Fade(SpriteRenderer* s, float a, float d) { return AlphaOf(s, a, d); }
TweenRef Fade(Image* i, float a, float d) { return AlphaOf(i, a, d); }
TweenRef Fade(TextLabel* t, float a, float d) { return AlphaOf(t, a, d); }

TweenRef FontSize(TextLabel* t, float to, float d) {
    if (!t) return nullptr;
    Ref<TextLabel> r(t);
    return Float(
        t->gameObject(), [r] { return r ? r->fontSize : 0.0f; },
        [r](float v) {
            if (r) r->fontSize = v;
        },
        to, d);
}

// Needs no getter: the text shown before plays no part.
TweenRef Reveal(TextLabel* t, const std::string& text, float d) {
    if (!t) return nullptr;
    Ref<TextLabel> r(t);
    return Text(
        t->gameObject(),
        [r](const std::string& s) {
            if (r) r->text = s;
        },
        text, d);
}

}  // namespace engine::Tweens
