// Answers of small overlap probes, kept between identical probes while
// nothing near them changed.
#include <algorithm>
#include <cstring>
#include "engine/physics/world2d.h"

namespace engine::phys {
namespace {

static_assert(sizeof(Shape2D) == 32, "no padding: probes are compared with memcmp");

// The shape's eight words, two at a time: three multiplications side by
// side, then a final mix.
size_t HashOf(const Shape2D& p) {
    uint64_t w[4];
    std::memcpy(w, &p, sizeof w);
    uint64_t x = w[0] * 0x9e3779b97f4a7c15ull + w[1] * 0xc2b2ae3d27d4eb4full + (w[2] ^ w[3]) * 0x165667b19e3779f9ull;
    x ^= x >> 29;
    x *= 0xbf58476d1ce4e5b9ull;
    return static_cast<size_t>(x ^ (x >> 32));
}

}  // namespace

const std::vector<Collider2DState*>* World2D::Overlapping(const Shape2D& probe) {
    const b2AABB box = probe.Bounds();
    MemoEntry& e = memo_[HashOf(probe) & (kMemoSize - 1)];
    // A collider that went away, or a body switched or changed kind, may
    // have been in any answer; any other change marks the cells it was
    // filed in and is filed in now.
    if (e.used && std::memcmp(&e.probe, &probe, sizeof probe) == 0 && e.version >= unsettledAt_ &&
        grid_.Unchanged(box, e.version))
        return &e.found;
    e.used = false;
    e.found.clear();
    const PreparedShape2D ready = Prepare(probe);
    const bool small = grid_.Query(
        box, [](Collider2DState* s) -> ProbeGrid::Slot& { return s->slot; },
        [&](Collider2DState* s) {
            if (s->fixture && s->fixture->GetBody()->IsEnabled() && Overlaps(ready, s->shape, s->bounds))
                e.found.push_back(s);
        });
    if (!small) return nullptr;
    std::sort(e.found.begin(), e.found.end(), [](auto* a, auto* b) { return a->c->serial() < b->c->serial(); });
    e.probe = probe;
    e.version = state_;
    e.used = true;
    return &e.found;
}

uint64_t World2D::areaVersion(const b2AABB& box) {
    Sync();
    return std::max(unsettledAt_, grid_.Latest(box, state_));
}

}  // namespace engine::phys
