#pragma once
// Keeps its object inside a rectangle of the XY plane (the duel's arena), so
// a ship that backs through a wall cannot get lost off the field.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace ships {

class ArenaBounds : public engine::Behaviour {
 public:
    engine::Rect area{-4, -7, 8, 14};  // lower-left corner and size, world units

    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(area.x);
        FIELD(area.y);
        FIELD(area.w);
        FIELD(area.h);
    }
};

}  // namespace ships
