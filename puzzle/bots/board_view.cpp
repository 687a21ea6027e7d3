#include "puzzle/bots/board_view.h"
#include <cmath>
#include <cstdint>
#include <vector>
#include "engine/core/object.h"
#include "puzzle/figure_m.h"
#include "puzzle/global_m.h"
#include "puzzle/layers.h"
#include "puzzle/scene_game.h"

namespace puzzle::bots {
namespace {

// Row 0 is the lowest row of an unraised column.
constexpr float kLowestRowY = kFloorY + kCellPitch;

// std::lround of a float, without the library call where the float is small.
inline long Round(float t) {
    if (!(std::fabs(t) < 1e6f)) return std::lround(t);
    long i = static_cast<long>(t);           // toward zero
    float rest = t - static_cast<float>(i);  // exact for |t| < 2^23
    if (rest >= 0.5f) ++i;
    else if (rest <= -0.5f) --i;
    return i;
}

inline bool CellAt(engine::Vec3 w, int& x, int& y) {
    x = static_cast<int>(Round((w.x - kBoardLeft) / kCellPitch));
    y = static_cast<int>(Round((w.y - kLowestRowY) / kCellPitch));
    return BoardView::Inside(x, y);
}

// What ReadBoard looks for in a component, known once per class.
enum RoleBits : uint8_t { kKnown = 1, kFigure = 2, kCollider = 4, kGlobal = 8 };

std::vector<uint8_t> roles;  // by class index

[[gnu::noinline]] uint8_t LearnRole(engine::Component* c) {
    const size_t k = static_cast<size_t>(c->classIndex());
    if (k >= roles.size()) roles.resize(k + 1, 0);
    return roles[k] = static_cast<uint8_t>(kKnown | (engine::As<FigureM>(c) ? kFigure : 0) |
                                           (engine::As<engine::Collider2D>(c) ? kCollider : 0) |
                                           (engine::As<GlobalM>(c) ? kGlobal : 0));
}

// A board with no figures: every cell's centre.
const BoardView& EmptyBoard() {
    static const BoardView empty = [] {
        BoardView v;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) v.at(x, y).world = CellCentre(x, y);
        return v;
    }();
    return empty;
}

}  // namespace

bool CellOf(engine::Vec3 w, int& x, int& y) { return CellAt(w, x, y); }

engine::Vec3 CellCentre(int x, int y) {
    return {kBoardLeft + static_cast<float>(x) * kCellPitch, kLowestRowY + static_cast<float>(y) * kCellPitch, 0};
}

void ReadBoard(BoardView& v) {
    v = EmptyBoard();
    GlobalM* global = nullptr;
    int x = 0, y = 0;
    // Plain pointers into the component list and the roles (taken again when a
    // class is learnt): writing the board cannot move them.
    const std::vector<engine::Component*>& all = engine::AllComponentsRaw();
    const uint8_t* table = roles.data();
    size_t known = roles.size();
    engine::Component* const* const end = all.data() + all.size();
    for (engine::Component* const* it = all.data(); it != end; ++it) {
        engine::Component* c = *it;
        const size_t k = static_cast<size_t>(c->classIndex());
        uint8_t role = k < known ? table[k] : 0;
        if (role == 0) {
            role = LearnRole(c);
            table = roles.data();
            known = roles.size();
        }
        if (role == kKnown) continue;  // nothing a player sees of the board
        engine::Object* o = c->gameObject();
        if (!o || o->destroyPending() || !o->activeInHierarchy()) continue;
        if (role & kFigure) {
            const engine::Vec3 at = o->position();
            if (!CellAt(at, x, y)) continue;
            const auto* f = static_cast<const FigureM*>(c);
            Cell& cell = v.at(x, y);
            cell.kind = f->tipe;
            cell.box = f->box;
            cell.chained = f->chain;
            cell.movable = !f->box && !f->chain;
            cell.special = f->superVert || f->superHor;
            cell.almaze = f->almaze;
            cell.ring = f->ring;
            cell.world = at;
            if (!f->box && !f->ring && !f->almaze && f->kof > 0)
                v.pointsPerFigure = static_cast<int>(std::ceil(f->kof));
        } else if ((role & kCollider) && o->layer == kGridLayer) {
            if (CellAt(o->position(), x, y)) v.at(x, y).grid = true;
        } else if (!global && (role & kGlobal)) {
            global = static_cast<GlobalM*>(c);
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
