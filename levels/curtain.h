#pragma once
// The loading curtain's moving part: three dots that brighten in turn.
#include <array>
#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace puzzle {

class CurtainDots : public engine::Behaviour {
 public:
    std::array<engine::Ref<engine::Image>, 3> dots;
    void Update() override;
    void Visit(engine::Inspector&) override {}

 private:
    float t_ = 0;
};

}  // namespace puzzle
