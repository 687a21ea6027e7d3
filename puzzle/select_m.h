#pragma once
// The marker over the selected figure, shown while the board is idle.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class MatchGM;

class SelectM : public engine::Behaviour {
 public:
    engine::Ref<MatchGM> GM;
    engine::Ref<engine::Object> visual;

    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(GM);
        FIELD(visual);
    }
};

}  // namespace puzzle
