/*
 * Places four parts of the screen relative to the camera's centre, working from fixed offsets each
 * time, so calling it every frame never adds up.
 */
#include "arcade/merge/merge_layout.h"
#include <algorithm>

namespace merge {

using namespace engine;

void MergeLayout::Apply() {
    if (!view) return;
    // Half-height 7.4 gives 1.0; a view shorter than the base gives 0, so nothing is pulled
    // inward.
    float extra = std::max(0.0f, view->orthographicSize - kBaseHalfHeight);
    float centre = view->gameObject()->position().y;
    auto place = [centre](Object* o, float y) {
        if (!o) return;
        Vec3 p = o->position();
        o->SetPosition({p.x, centre + y, p.z});
    };
    place(title.get(), titleY + extra);
    place(scoreRow.get(), scoreY + extra * 0.5f);
    place(tileRow.get(), tileY - extra * 0.5f);
    place(footer.get(), footerY - extra);
}

}  // namespace merge
