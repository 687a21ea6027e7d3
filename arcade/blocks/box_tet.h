#pragma once
// One square of a piece; a child of its piece until it is placed on the board.
#include "arcade/blocks/cell.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace blocks {

class BoxTet : public engine::Behaviour {
 public:
    bool inside = false;  // placed on the board
    Cell pos;             // board cell last computed for the square

    void Visit(engine::Inspector& v) override {
        FIELD(inside);
        FIELD(pos);
    }
};

}  // namespace blocks
