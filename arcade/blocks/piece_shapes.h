#pragma once
// The piece shapes the scene deals from, and the template a shape becomes.
#include <string>
#include <vector>
#include "arcade/blocks/cell.h"
#include "engine/core/math.h"
#include "engine/core/template.h"

namespace blocks {

struct PieceShape {
    std::string name;
    std::vector<Cell> cells;  // (column, row) from the top-left of the shape
    unsigned colour = 0xffffff;
};

const std::vector<PieceShape>& PieceShapes();

// A piece: a FigureTet with one BoxTet child per cell, `pitch` apart. The
// origin sits under the middle of the bottom row, one cell below it, so a
// finger holding the origin does not hide the piece; a box collider on the
// piece itself covers its squares.
engine::TemplateRef MakePieceTemplate(const PieceShape& shape, float pitch);

}  // namespace blocks
