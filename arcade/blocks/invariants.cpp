/*
 * Registers a check on each board: no square is held twice, each held square records its own cell,
 * and neither the board's size nor the count of pieces left is out of range.
 */
#include "arcade/blocks/invariants.h"
#include <set>
#include "arcade/blocks/box_tet.h"
#include "arcade/blocks/gm_tet.h"
#include "engine/core/invariants.h"
#include "engine/core/object.h"

namespace blocks {
namespace {
// Every square on the board sits in one cell only, and the cell it records.
std::string SquaresOnTheirCells() {
    for (GMTet* gm : engine::FindObjectsOfType<GMTet>(true)) {
        std::set<const BoxTet*> seen;
        for (int x = 0; x < static_cast<int>(gm->boxes.size()); ++x) {
            if (gm->boxes[x].size() > static_cast<size_t>(GMTet::kSize)) return "a board column taller than the board";
            for (int y = 0; y < static_cast<int>(gm->boxes[x].size()); ++y) {
                BoxTet* b = gm->boxes[x][y].get();
                if (!b) continue;
                // A square held by two cells could match its recorded position on one of them at
                // most, so the duplicate is looked for first and gets its own message.
                if (!seen.insert(b).second) return "one square on two cells";
                if (b->pos.x != x || b->pos.y != y)
                    return "the square on cell " + std::to_string(x) + "," + std::to_string(y) + " records " +
                           std::to_string(b->pos.x) + "," + std::to_string(b->pos.y);
            }
        }
        // Only too large a board is reported; a smaller one passes here.
        if (gm->boxes.size() > static_cast<size_t>(GMTet::kSize)) return "a board wider than the board";
        if (gm->figureNowK < 0) return "a negative count of pieces left";
    }
    return "";
}
}  // namespace

void RegisterInvariants() { engine::RegisterCheck("blocks", "squares on their own cells", SquaresOnTheirCells); }

}  // namespace blocks
