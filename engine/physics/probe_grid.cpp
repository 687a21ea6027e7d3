#include "engine/physics/probe_grid.h"
#include <algorithm>

namespace engine::phys {

void ProbeGrid::Unfile(Collider2DState* s, Slot& slot) {
    if (!slot.filed) return;
    if (slot.wide) {
        wide_.erase(std::find(wide_.begin(), wide_.end(), s));
    } else {
        for (int y = slot.y0; y <= slot.y1; ++y)
            for (int x = slot.x0; x <= slot.x1; ++x) {
                std::vector<Entry>& b = buckets_[Bucket(x, y)];
                for (size_t i = 0; i < b.size(); ++i)
                    if (b[i].s == s && b[i].x == x && b[i].y == y) {
                        b[i] = b.back();
                        b.pop_back();
                        break;
                    }
            }
    }
    slot.filed = false;
}

void ProbeGrid::Put(Collider2DState* s, Slot& slot, const b2AABB& bounds) {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    const bool wide = !Range(bounds, 0, x0, y0, x1, y1);
    if (slot.filed && wide == slot.wide && (wide || (x0 == slot.x0 && y0 == slot.y0 && x1 == slot.x1 && y1 == slot.y1)))
        return;
    Unfile(s, slot);
    slot.filed = true;
    slot.wide = wide;
    if (wide) {
        wide_.push_back(s);
        return;
    }
    slot.x0 = x0;
    slot.y0 = y0;
    slot.x1 = x1;
    slot.y1 = y1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) buckets_[Bucket(x, y)].push_back({s, x, y});
}

void ProbeGrid::Remove(Collider2DState* s, Slot& slot) { Unfile(s, slot); }

void ProbeGrid::Mark(const Slot& slot, uint64_t version) {
    if (!slot.filed) return;
    if (slot.wide) {
        wideMarked_ = version;
        return;
    }
    for (int y = slot.y0; y <= slot.y1; ++y)
        for (int x = slot.x0; x <= slot.x1; ++x) marked_[Bucket(x, y)] = version;
}

void ProbeGrid::Clear() {
    for (auto& b : buckets_) b.clear();
    for (auto& m : marked_) m = 0;
    wideMarked_ = 0;
    wide_.clear();
    stamp_ = 0;
}

}  // namespace engine::phys
