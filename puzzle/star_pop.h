#pragma once
// A star that fills in when it is shown: it grows from nothing with a small
// overshoot, `delay` seconds after it appears (the end window's stars one
// after another).
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class StarPop : public engine::Behaviour {
 public:
    float delay = 0;
    float duration = 0.35f;

    void OnEnable() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(delay);
        FIELD(duration);
    }

 private:
    float t_ = 0;
    bool done_ = true;
};

}  // namespace puzzle
