/*
 * Works out the square's draw order and visibility afresh each frame instead of being told of
 * changes. The square's BoxTet says whether it is placed, the manager's movFigNow whether its
 * piece is held, and TrayView whether a small drawing stands in for it.
 */
#include "arcade/blocks/square_look.h"
#include "arcade/blocks/box_tet.h"
#include "arcade/blocks/figure_tet.h"
#include "arcade/blocks/gm_tet.h"
#include "arcade/blocks/tray_view.h"

namespace blocks {

using namespace engine;

void SquareLook::LateUpdate() {
    int order = kPlaced;
    bool shown = true;
    auto* box = GetComponent<BoxTet>();
    // A square with no BoxTet counts as not placed.
    if (!box || !box->inside) {
        auto* fig = gameObject()->GetComponentInParent<FigureTet>();
        bool dragged = fig && fig->GM && fig->GM->movFigNow.get() == fig;
        order = dragged ? kDragged : kWaiting;
        // A waiting piece with a tray drawing shows that instead of its full-size squares.
        if (!dragged && fig)
            if (auto* tray = fig->GetComponent<TrayView>()) shown = !tray->Waiting();
    }
    for (SpriteRenderer* s : {face.get(), shine.get()}) {
        if (!s) continue;
        // The shine goes one step above its face: 10 and 11 while waiting, 30 and 31 while
        // dragged.
        s->sortingOrder = s == face.get() ? order : order + 1;
        if (s->enabled() != shown) s->SetEnabled(shown);
    }
}

}  // namespace blocks
