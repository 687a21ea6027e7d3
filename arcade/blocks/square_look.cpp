/*
 * Sets a square's draw order anew in each LateUpdate from its inside flag and from the piece GMTet
 * is dragging, so no other code has to announce a change.
 */
#include "arcade/blocks/square_look.h"
#include "arcade/blocks/box_tet.h"
#include "arcade/blocks/figure_tet.h"
#include "arcade/blocks/gm_tet.h"

namespace blocks {

using namespace engine;

void SquareLook::LateUpdate() {
    int order = kPlaced;
    auto* box = GetComponent<BoxTet>();
    if (!box || !box->inside) {
        auto* fig = obj()->GetComponentInParent<FigureTet>();
        bool dragged = fig && fig->GM && fig->GM->movFigNow.get() == fig;
        order = dragged ? kDragged : kWaiting;
    }
    if (face) face->sortingOrder = order;
    // One step higher, so the shine stays on top of its own face.
    if (shine) shine->sortingOrder = order + 1;
}

}  // namespace blocks
