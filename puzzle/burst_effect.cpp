#include "puzzle/burst_effect.h"
#include <memory>
#include <vector>
#include "engine/core/tween.h"
#include "engine/render/sprite.h"

namespace puzzle {

namespace {
// What the flash animates: its scale and the colour of each of its sprites,
// from the values they have when the tween starts.
struct Flash {
    engine::Ref<engine::Object> self;
    engine::Vec3 scaleFrom, scaleTo;
    struct Fade {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color from, to;
    };
    std::vector<Fade> fades;
};
}  // namespace

void BurstEffect::Start() {
    engine::Object* o = obj();
    // The swell and the fades share one duration and one curve: one tween
    // drives them all.
    auto flash = std::make_shared<Flash>();
    flash->self = o;
    flash->scaleTo = o->localScale() * grow;
    for (auto* sr : o->GetComponentsInChildren<engine::SpriteRenderer>())
        flash->fades.push_back({sr, {}, sr->color.WithAlpha(0)});
    auto tween = std::make_shared<engine::Tween>(
        o, duration,
        [flash](float e) {
            Flash& f = *flash;
            if (engine::Object* s = f.self.get()) s->SetLocalScale(engine::Vec3::Lerp(f.scaleFrom, f.scaleTo, e));
            for (auto& fade : f.fades)
                if (engine::SpriteRenderer* r = fade.sprite.get()) r->color = engine::Color::Lerp(fade.from, fade.to, e);
        },
        [flash] {
            Flash& f = *flash;
            engine::Object* s = f.self.get();
            f.scaleFrom = s ? s->localScale() : engine::Vec3{};
            for (auto& fade : f.fades) {
                engine::SpriteRenderer* r = fade.sprite.get();
                fade.from = r ? r->color : engine::Color::Clear();
            }
        });
    engine::Tweens::Play(tween)->SetEase(engine::Ease::OutQuad);
    engine::Destroy(o, duration);
}

}  // namespace puzzle
