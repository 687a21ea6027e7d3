#pragma once
// The score popup's own animation: it rises and fades, then removes itself.
// It is drawn at a size that grows with its points and kept inside the board
// (its label's font size stays what the board controller gave it).
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/text.h"
#include "puzzle/effect_clock.h"

namespace puzzle {

class ScorePopup : public engine::Behaviour {
 public:
    float rise = 0.8f;      // world units
    float duration = 0.8f;  // seconds
    // The board's edges in the world: the popup's text stays within them.
    float left = -4, right = 4, bottom = -4.5f, top = 4.5f;

    void Start() override;
    // The rise on an ease-out curve, the label's fade on an ease-in one.
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(rise);
        FIELD(duration);
    }
    // The height the text of `points` is drawn at, world units.
    static float HeightFor(int points);

 private:
    EffectClock clock_;
    engine::Vec3 from_, to_;
    engine::Ref<engine::TextLabel> label_;  // the label that fades, if any
    engine::Color colourFrom_, colourTo_;
};

}  // namespace puzzle
