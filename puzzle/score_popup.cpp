#include "puzzle/score_popup.h"
#include "engine/core/tween.h"
#include "engine/render/text.h"

namespace puzzle {

void ScorePopup::Start() {
    engine::Object* o = obj();
    engine::Tweens::Move(o, o->position() + engine::Vec3{0, rise, 0}, duration)->SetEase(engine::Ease::OutCubic);
    if (auto* label = o->GetComponentInChildren<engine::TextLabel>()) {
        engine::Ref<engine::TextLabel> l = label;
        engine::Color to = label->color.WithAlpha(0);
        engine::Tweens::Colour(
            o, [l] { return l ? l->color : engine::Color::Clear(); },
            [l](engine::Color c) {
                if (l) l->color = c;
            },
            to, duration)
            ->SetEase(engine::Ease::InQuad);
    }
    engine::Destroy(o, duration);
}

}  // namespace puzzle
