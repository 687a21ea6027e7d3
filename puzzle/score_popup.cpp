#include "puzzle/score_popup.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace puzzle {

void ScorePopup::Start() {
    engine::Object* o = obj();
    clock_ = EffectClock(duration);
    to_ = o->position() + engine::Vec3{0, rise, 0};
    if (auto* label = o->GetComponentInChildren<engine::TextLabel>()) {
        label_ = label;
        colourTo_ = label->color.WithAlpha(0);
    }
    engine::Destroy(o, duration);
}

// Runs just after the frame's tweens, where a tween started by Start would
// have run; the values it starts from are read on its first frame.
void ScorePopup::LateUpdate() {
    engine::Object* o = obj();
    if (!clock_.started()) {
        clock_.MarkStarted();
        from_ = o->position();
        if (engine::TextLabel* l = label_.get()) colourFrom_ = l->color;
    }
    float t = 0;
    if (!clock_.Advance(engine::Time::deltaTime(), t)) return;
    o->SetPosition(engine::Vec3::Lerp(from_, to_, engine::EaseValue(engine::Ease::OutCubic, t)));
    if (engine::TextLabel* l = label_.get())
        l->color = engine::Color::Lerp(colourFrom_, colourTo_, engine::EaseValue(engine::Ease::InQuad, t));
}

}  // namespace puzzle
