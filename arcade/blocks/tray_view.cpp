/*
 * Shows or hides the small tray drawing each frame according to Waiting(), which SquareLook also
 * asks, so the drawing and the full-size squares change over together.
 */
#include "arcade/blocks/tray_view.h"
#include "arcade/blocks/gm_tet.h"

namespace blocks {

using namespace engine;

bool TrayView::Waiting() const {
    FigureTet* f = figure.get();
    // Without a piece nothing waits, so the drawing is hidden.
    if (!f) return false;
    if (f->GM && f->GM->movFigNow.get() == f) return false;
    // One placed square is enough to count the whole piece as placed.
    for (const Ref<BoxTet>& b : f->boxes)
        if (b && b->inside) return false;
    return true;
}

void TrayView::LateUpdate() {
    bool waiting = Waiting();
    if (Object* v = view.get(); v && v->activeSelf() != waiting) v->SetActive(waiting);
}

}  // namespace blocks
