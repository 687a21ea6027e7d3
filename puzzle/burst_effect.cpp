#include "puzzle/burst_effect.h"
#include "engine/core/tween.h"
#include "engine/render/sprite.h"

namespace puzzle {

void BurstEffect::Start() {
    engine::Object* o = obj();
    engine::Tweens::Scale(o, o->localScale() * grow, duration)->SetEase(engine::Ease::OutQuad);
    for (auto* sr : o->GetComponentsInChildren<engine::SpriteRenderer>()) {
        engine::Ref<engine::SpriteRenderer> r = sr;
        engine::Tweens::Colour(
            o, [r] { return r ? r->color : engine::Color::Clear(); },
            [r](engine::Color c) {
                if (r) r->color = c;
            },
            sr->color.WithAlpha(0), duration);
    }
    engine::Destroy(o, duration);
}

}  // namespace puzzle
