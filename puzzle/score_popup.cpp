#include "puzzle/score_popup.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace puzzle {

float ScorePopup::HeightFor(int points) {
    // 1 point 0.7 of a cell, 10 points 1.0, 100 points and more 1.3.
    return std::clamp(0.7f + 0.3f * std::log10(static_cast<float>(std::max(1, points))), 0.7f, 1.3f);
}

void ScorePopup::Start() {
    engine::Object* o = gameObject();
    clock_ = EffectClock(duration);
    engine::Vec3 at = o->position();
    if (auto* label = o->GetComponentInChildren<engine::TextLabel>()) {
        label_ = label;
        colourTo_ = label->color.WithAlpha(0);
        if (label->fontSize > 0) {
            const std::string& t = label->text;
            const float h = HeightFor(std::atoi(t.c_str()));
            const float k = h / (label->fontSize * 0.01f);
            o->SetLocalScale({k, k, 1});
            // Keep the whole text, where it starts and where it ends its rise, on the board.
            const float halfW = 0.32f * h * static_cast<float>(std::max<size_t>(1, t.size())) + 0.05f;
            const float halfH = 0.5f * h;
            if (right - left > 2 * halfW) at.x = std::clamp(at.x, left + halfW, right - halfW);
            if (top - bottom > 2 * halfH + rise) at.y = std::clamp(at.y, bottom + halfH, top - halfH - rise);
            o->SetPosition(at);
        }
    }
    to_ = at + engine::Vec3{0, rise, 0};
    engine::Destroy(o, duration);
}

// Runs just after the frame's tweens, where a tween started by Start would
// have run; the values it starts from are read on its first frame.
void ScorePopup::LateUpdate() {
    engine::Object* o = gameObject();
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
