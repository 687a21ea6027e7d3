/*
 * Starts tweens under an id made of the target's address and the property, after killing the one
 * that already holds that id, so a new tween replaces the old instead of fighting it. Move and
 * MoveLocal share "pos" and so replace each other, while a move and a scale on one object run side
 * by side.
 */
#include "zonemap/zone_tweens.h"
#include <fmt/format.h>

namespace zonemap::ZoneTweens {

using namespace engine;

namespace {
const char* const kProps[] = {"pos", "scale", "colour", "text"};

std::string Id(const void* target, const char* prop) { return fmt::format("zonemap:{0}:{1}", target, prop); }

// Tags the tween with the same id that the caller has just killed by; with a different property
// name here, the next call would not find it. A null tween is handed back untouched.
TweenRef Own(TweenRef t, const void* target, const char* prop, Ease e) {
    if (!t) return t;
    t->SetEase(e);
    t->SetId(Id(target, prop));
    return t;
}
}  // namespace

TweenRef Move(Object* o, Vec3 world, float d, Ease e) {
    Tweens::KillById(Id(o, "pos"));
    return Own(Tweens::Move(o, world, d), o, "pos", e);
}

TweenRef MoveLocal(Object* o, Vec3 local, float d, Ease e) {
    Tweens::KillById(Id(o, "pos"));
    return Own(Tweens::MoveLocal(o, local, d), o, "pos", e);
}

TweenRef Scale(Object* o, float uniform, float d, Ease e) {
    Tweens::KillById(Id(o, "scale"));
    return Own(Tweens::Scale(o, uniform, d), o, "scale", e);
}

TweenRef SpriteColour(SpriteRenderer* s, Color to, float d, Ease e) {
    Tweens::KillById(Id(s, "colour"));
    // The callbacks hold a Ref and test it on each call, since the tween may still run when the
    // renderer is gone.
    Ref<SpriteRenderer> r(s);
    auto t = Tweens::Colour(
        s->gameObject(), [r] { return r ? r->color : Color::White(); },
        [r](Color c) {
            if (r) r->color = c;
        },
        to, d);
    return Own(t, s, "colour", e);
}

TweenRef LabelColour(TextLabel* l, Color to, float d, Ease e) {
    Tweens::KillById(Id(l, "colour"));
    Ref<TextLabel> r(l);
    auto t = Tweens::Colour(
        l->gameObject(), [r] { return r ? r->color : Color::White(); },
        [r](Color c) {
            if (r) r->color = c;
        },
        to, d);
    return Own(t, l, "colour", e);
}

TweenRef LabelText(TextLabel* l, const std::string& text, float d, Ease e) {
    Tweens::KillById(Id(l, "text"));
    Ref<TextLabel> r(l);
    auto t = Tweens::Text(
        l->gameObject(),
        [r](const std::string& s) {
            if (r) r->text = s;
        },
        text, d);
    return Own(t, l, "text", e);
}

void Stop(Object* o) {
    for (const char* p : kProps) Tweens::KillById(Id(o, p));
}

}  // namespace zonemap::ZoneTweens
