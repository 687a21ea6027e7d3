#pragma once
// What each figure kind looks like: colour-blind safe, every colour has its
// own shape. The board draws its figures with these; the menus show them too.
#include "engine/render/sprite.h"

namespace puzzle {

struct KindLook {
    engine::Shape shape;
    engine::Color color;
};
// Kinds 0-4 the colours, 5 the grid cell, 6 the box, 7 the ring.
const KindLook& LookOf(int kind);

}  // namespace puzzle
