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

// How a waiting piece shows in the tray: every piece at one smaller scale,
// centred on the middle of its tray slot, which lies `up` above the spawn
// point; the grip (the piece's collider) then covers the whole slot.
struct TrayFit {
    float scale = 0.6f;
    float up = 0;             // slot centre above the spawn point
    engine::Vec2 slot{2, 3};  // slot size, world units
};

// A piece: a FigureTet with one BoxTet child per cell, `pitch` apart. The
// origin sits under the middle of the bottom row, one cell below it, so a
// finger holding the origin does not hide the piece; a box collider on the
// piece itself covers its squares. With a TrayFit the piece also carries its
// tray drawing (a child "TrayView" with a TrayView behaviour), and its
// collider covers the slot as well.
engine::TemplateRef MakePieceTemplate(const PieceShape& shape, float pitch, const TrayFit* tray = nullptr);

}  // namespace blocks
