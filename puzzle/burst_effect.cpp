#include "puzzle/burst_effect.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace puzzle {

void BurstEffect::Start() {
    engine::Object* o = gameObject();
    clock_ = EffectClock(duration);
    scaleTo_ = o->localScale() * grow;
    for (auto* sr : o->GetComponentsInChildren<engine::SpriteRenderer>())
        fades_.push_back({sr, {}, sr->color.WithAlpha(0)});
    engine::Destroy(o, duration);
}

// Runs just after the frame's tweens, where a tween started by Start would
// have run; the values it starts from are read on its first frame.
void BurstEffect::LateUpdate() {
    engine::Object* o = gameObject();
    if (!clock_.started()) {
        clock_.MarkStarted();
        scaleFrom_ = o->localScale();
        for (auto& f : fades_)
            if (engine::SpriteRenderer* r = f.sprite.get()) f.from = r->color;
    }
    float t = 0;
    if (!clock_.Advance(engine::Time::deltaTime(), t)) return;
    const float e = engine::EaseValue(engine::Ease::OutQuad, t);
    o->SetLocalScale(engine::Vec3::Lerp(scaleFrom_, scaleTo_, e));
    for (auto& f : fades_)
        if (engine::SpriteRenderer* r = f.sprite.get()) r->color = engine::Color::Lerp(f.from, f.to, e);
}

}  // namespace puzzle
