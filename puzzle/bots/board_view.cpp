#include "puzzle/bots/board_view.h"
#include <cmath>
#include "engine/core/object.h"
#include "puzzle/figure_m.h"
#include "puzzle/global_m.h"
#include "puzzle/layers.h"
#include "puzzle/scene_game.h"

namespace puzzle::bots {

// Row 0 is the lowest row of an unraised column.
constexpr float kLowestRowY = kFloorY + kCellPitch;

bool CellOf(engine::Vec3 w, int& x, int& y) {
    x = static_cast<int>(std::lround((w.x - kBoardLeft) / kCellPitch));
    y = static_cast<int>(std::lround((w.y - kLowestRowY) / kCellPitch));
    return BoardView::Inside(x, y);
}

engine::Vec3 CellCentre(int x, int y) {
    return {kBoardLeft + static_cast<float>(x) * kCellPitch, kLowestRowY + static_cast<float>(y) * kCellPitch, 0};
}

void ReadBoard(BoardView& v) {
    v = BoardView{};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) v.at(x, y).world = CellCentre(x, y);
    GlobalM* global = nullptr;
    int x = 0, y = 0;
    for (engine::Component* c : engine::AllComponentsRaw()) {
        engine::Object* o = c->gameObject();
        if (!o || o->destroyPending() || !o->activeInHierarchy()) continue;
        if (auto* f = dynamic_cast<FigureM*>(c)) {
            if (!CellOf(o->position(), x, y)) continue;
            Cell& cell = v.at(x, y);
            cell.kind = f->tipe;
            cell.box = f->box;
            cell.chained = f->chain;
            cell.movable = !f->box && !f->chain;
            cell.special = f->superVert || f->superHor;
            cell.almaze = f->almaze;
            cell.ring = f->ring;
            cell.world = o->position();
        } else if (o->layer == kGridLayer && dynamic_cast<engine::Collider2D*>(c)) {
            if (CellOf(o->position(), x, y)) v.at(x, y).grid = true;
        } else if (!global) {
            global = dynamic_cast<GlobalM*>(c);
        }
    }
    if (!global) return;
    v.scoreToWin = global->scoreToWin;
    v.rings = global->rings > 0 ? global->rings : 0;
    for (int k = 0; k < kKinds; ++k) {
        int need = global->needFigure.get(k);
        int now = k < static_cast<int>(global->nowFigure.size()) ? global->nowFigure[static_cast<size_t>(k)] : 0;
        v.need[static_cast<size_t>(k)] = need >= 1 && need - now > 0 ? need - now : 0;
    }
}

}  // namespace puzzle::bots
