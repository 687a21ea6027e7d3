#pragma once
// The destruction effect: a flash that swells and fades, then removes itself.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class BurstEffect : public engine::Behaviour {
 public:
    float grow = 1.6f;
    float duration = 0.3f;

    void Start() override;
    void Visit(engine::Inspector& v) override {
        FIELD(grow);
        FIELD(duration);
    }
};

}  // namespace puzzle
