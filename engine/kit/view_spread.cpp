/*
 * Places each object afresh from its remembered height on every call, so shifts never pile up.
 */
#include "engine/kit/view_spread.h"
#include <algorithm>

namespace engine::kit {

void ViewSpread::Add(Object* o, float share) {
    if (!o) return;
    // Without a view, heights count from 0, so set `view` before adding.
    float middle = view ? view->gameObject()->position().y : 0;
    items.push_back({Ref<Object>(o), o->position().y - middle, share});
}

void ViewSpread::Apply() {
    if (!view) return;
    // Base 6.4 and size 8 give 1.6; share 0.5 moves up 0.8.
    float extra = std::max(0.0f, view->orthographicSize - baseHalfHeight);
    float middle = view->gameObject()->position().y;
    for (const Item& it : items)
        if (Object* o = it.object.get()) {
            Vec3 p = o->position();
            o->SetPosition({p.x, middle + it.y + extra * it.share, p.z});
        }
}

}  // namespace engine::kit
