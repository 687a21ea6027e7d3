#pragma once
// The destruction effect: a flash that swells and fades, then removes itself.
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "puzzle/effect_clock.h"

namespace puzzle {

class BurstEffect : public engine::Behaviour {
 public:
    float grow = 1.6f;
    float duration = 0.3f;

    void Start() override;
    // The swell and the fades, on one ease-out curve.
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(grow);
        FIELD(duration);
    }

 private:
    EffectClock clock_;
    engine::Vec3 scaleFrom_, scaleTo_;
    struct Fade {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color from, to;
    };
    std::vector<Fade> fades_;
};

}  // namespace puzzle
