/*
 * Settles where a released piece goes. Drop tests every square before it changes the board, so a
 * piece is placed whole or goes back whole to its spawn point.
 */
#include "arcade/blocks/figure_tet.h"
#include <algorithm>
#include "arcade/blocks/gm_tet.h"
#include "engine/core/log.h"

namespace blocks {

using namespace engine;

void FigureTet::Visit(Inspector& v) {
    FIELD(boxes);
    FIELD(startTr);
    FIELD(GM);
    OP(Grap);
    OP(Drop);
}

void FigureTet::Start() { GM = FindObjectOfType<GMTet>(); }

void FigureTet::Drop() {
    if (!GM) GM = FindObjectOfType<GMTet>();
    bool fits = GM != nullptr;
    if (!GM) LogWarning("FigureTet: no GMTet in the scene");
    std::vector<Cell> cells;
    for (auto& b : boxes) {
        if (!fits) break;
        if (!b) continue;
        // Two squares on one cell would lose one of them; such a drop fails too.
        fits = GM->TestBoxForPlace(b, true) && std::find(cells.begin(), cells.end(), b->pos) == cells.end();
        cells.push_back(b->pos);
    }
    if (!fits) {
        if (startTr) gameObject()->SetPosition(startTr->position());
        return;
    }
    // BoxInBoxes reads the pos that TestBoxForPlace stored in the loop above, so the test pass has
    // to come first.
    for (auto& b : boxes) {
        if (!b) continue;
        GM->BoxInBoxes(b);
        // Detached so that destroying the piece below does not take its placed squares along.
        b->gameObject()->SetParent(nullptr, true);
    }
    // Comes after all squares are on the board, because it looks for full lines.
    GM->FigureDes();
    Destroy(gameObject());
}

}  // namespace blocks
