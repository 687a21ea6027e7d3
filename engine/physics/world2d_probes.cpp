// Answers of small overlap probes, kept between identical probes while
// nothing near them changed.
#include <algorithm>
#include <cstring>
#include "engine/physics/world2d.h"

namespace engine::phys {

const std::vector<Collider2DState*>* World2D::OverlappingNow(const Shape2D& probe, const b2AABB& box, MemoEntry& e,
                                                             bool keep) {
    // The entry stops counting as an answer before its list is emptied, so the early return for a
    // probe too big for the grid leaves it unused and the next lookup asks again.
    e.used = false;
    e.found.clear();
    const PreparedShape2D ready = Prepare(probe);
    ProbeGrid::Cells cells;
    const bool small = grid_.Query(
        box, [](Collider2DState* s) -> ProbeGrid::Slot& { return s->slot; },
        [&](Collider2DState* s) {
            if (Queryable(*s) && Overlaps(ready, s->shape, s->bounds))
                e.found.push_back(s);
        },
        &cells);
    if (!small) return nullptr;
    std::sort(e.found.begin(), e.found.end(), ByCreation);
    e.probe = probe;
    e.version = state_;
    e.used = true;
    // The old watch belongs to the answer just replaced. A new one is taken only with `keep`, over
    // the cells this query went through.
    grid_.Unwatch(e.watch);
    e.watched = keep;
    if (keep) e.watch = grid_.Watch(box, state_, &cells);
    return &e.found;
}

}  // namespace engine::phys
