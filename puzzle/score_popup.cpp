#include "puzzle/score_popup.h"
#include <memory>
#include "engine/core/tween.h"
#include "engine/render/text.h"

namespace puzzle {

namespace {
// What the popup animates: its position and its label's colour, from the
// values they have when the tween starts.
struct Rise {
    engine::Ref<engine::Object> self;
    engine::Vec3 from, to;
    engine::Ref<engine::TextLabel> label;
    bool fades = false;
    engine::Color colourFrom, colourTo;
};
}  // namespace

void ScorePopup::Start() {
    engine::Object* o = obj();
    // The rise and the fade share one duration: one tween drives both, each
    // through its own curve (the tween itself runs linearly).
    auto anim = std::make_shared<Rise>();
    anim->self = o;
    anim->to = o->position() + engine::Vec3{0, rise, 0};
    if (auto* label = o->GetComponentInChildren<engine::TextLabel>()) {
        anim->label = label;
        anim->fades = true;
        anim->colourTo = label->color.WithAlpha(0);
    }
    auto tween = std::make_shared<engine::Tween>(
        o, duration,
        [anim](float t) {
            Rise& r = *anim;
            if (engine::Object* s = r.self.get())
                s->SetPosition(engine::Vec3::Lerp(r.from, r.to, engine::EaseValue(engine::Ease::OutCubic, t)));
            if (!r.fades) return;
            if (engine::TextLabel* l = r.label.get())
                l->color = engine::Color::Lerp(r.colourFrom, r.colourTo, engine::EaseValue(engine::Ease::InQuad, t));
        },
        [anim] {
            Rise& r = *anim;
            engine::Object* s = r.self.get();
            r.from = s ? s->position() : engine::Vec3{};
            if (!r.fades) return;
            engine::TextLabel* l = r.label.get();
            r.colourFrom = l ? l->color : engine::Color::Clear();
        });
    engine::Tweens::Play(tween)->SetEase(engine::Ease::Linear);
    engine::Destroy(o, duration);
}

}  // namespace puzzle
