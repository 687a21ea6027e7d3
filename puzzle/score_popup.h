#pragma once
// The score popup's own animation: it rises and fades, then removes itself.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class ScorePopup : public engine::Behaviour {
 public:
    float rise = 0.8f;      // world units
    float duration = 0.8f;  // seconds

    void Start() override;
    void Visit(engine::Inspector& v) override {
        FIELD(rise);
        FIELD(duration);
    }
};

}  // namespace puzzle
