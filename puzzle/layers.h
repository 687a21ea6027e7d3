#pragma once
// Physics layers of the puzzle board.
#include "engine/physics/physics2d.h"

namespace puzzle {

constexpr int kFigureLayer = 8;  // figures and floors
constexpr int kGridLayer = 9;    // grid cells under figures
constexpr int kBoxLayer = 10;    // boxes

// What a figure's neighbour, line and floor probes look at: figures, floors and boxes.
constexpr engine::LayerMask kFigureMask = engine::LayerBit(kFigureLayer) | engine::LayerBit(kBoxLayer);
constexpr engine::LayerMask kGridMask = engine::LayerBit(kGridLayer);
constexpr engine::LayerMask kBoxMask = engine::LayerBit(kBoxLayer);

}  // namespace puzzle
