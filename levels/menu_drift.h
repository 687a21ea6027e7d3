#pragma once
// The main menu's backdrop: figures drifting slowly down, wrapping round.
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace puzzle {

class MenuDrift : public engine::Behaviour {
 public:
    std::vector<engine::Ref<engine::Object>> figures;
    std::vector<float> speeds;  // world units per second
    float top = 9, bottom = -9;
    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(top);
        FIELD(bottom);
    }
};

}  // namespace puzzle
