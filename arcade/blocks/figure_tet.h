#pragma once
// A piece: squares that move together while dragged, placed on the board
// when every square lands on a free cell, sent back to its spawn point otherwise.
#include <vector>
#include "arcade/blocks/box_tet.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace blocks {

class GMTet;

class FigureTet : public engine::Behaviour {
 public:
    std::vector<engine::Ref<BoxTet>> boxes;  // children, in a fixed order
    engine::Ref<engine::Object> startTr;     // the spawn point it was dealt to
    engine::Ref<GMTet> GM;

    void Visit(engine::Inspector& v) override;
    void Start() override;

    void Grap() {}
    void Drop();
};

}  // namespace blocks
