#pragma once
// Makes an object breathe: its scale goes to `to` and back, `loops` times
// (-1 without end). With `fromZero` it first pops up from nothing (sparkles).
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace jewel {

class Pulse : public engine::Behaviour {
 public:
    float to = 1.12f;
    float seconds = 0.5f;
    int loops = -1;
    bool fromZero = false;

    void Start() override;
    void Visit(engine::Inspector& v) override;
};

}  // namespace jewel
