/*
 * Files collider states into hashed grid cells and tells watchers when something in the cells they
 * look at has changed. Put and Remove maintain the filing, while Mark records a version per bucket
 * and passes the change to Dirty, which flags the watches whose boxes are met. Filing does not
 * mark anything by itself, so a caller that moves a collider needs both calls. Several cells can
 * share a bucket, and colliders too large or too far out go to one list that concerns every watch.
 */
#include "engine/physics/probe_grid.h"
#include <algorithm>

namespace engine::phys {

// Relies on the slot still describing where the state was filed, since only those cells, or the
// wide list, are searched.
void ProbeGrid::Unfile(Collider2DState* s, Slot& slot) {
    if (!slot.filed) return;
    if (slot.wide) {
        wide_.erase(std::find(wide_.begin(), wide_.end(), s));
    } else {
        for (int y = slot.y0; y <= slot.y1; ++y)
            for (int x = slot.x0; x <= slot.x1; ++x) {
                // Other cells can hash to this bucket, and the same state may be here for several
                // of them, so the cell is compared too. The last entry fills the gap; bucket order
                // carries no meaning.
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

// Bounds that Range rejects are filed as wide. With the origin at 0, x from 0.2 to 3.5 spans cells
// 0 to 3 and fits; up to 4.5 it spans five cells and is wide.
void ProbeGrid::Put(Collider2DState* s, Slot& slot, const b2AABB& bounds) {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    const bool wide = !Range(bounds, 0, x0, y0, x1, y1);
    // A wide slot keeps old cell numbers, so they are compared only when neither filing is wide.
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

namespace {
bool FiniteBox(const b2AABB& b) {
    return std::isfinite(b.lowerBound.x) && std::isfinite(b.lowerBound.y) && std::isfinite(b.upperBound.x) &&
           std::isfinite(b.upperBound.y);
}
}  // namespace

void ProbeGrid::Mark(const Slot& slot, uint64_t version, const b2AABB* bounds, const b2AABB* also) {
    if (!slot.filed) return;
    if (slot.wide) {
        // No watch is visited here: Changed compares this value with the one stored when the watch
        // began, so the version must be a new one.
        wideMarked_ = version;
        return;
    }
    // Bounds that are not numbers change every watch of the cells.
    if ((bounds && !FiniteBox(*bounds)) || (also && !FiniteBox(*also))) bounds = also = nullptr;
    for (int y = slot.y0; y <= slot.y1; ++y)
        for (int x = slot.x0; x <= slot.x1; ++x) {
            const uint32_t b = Bucket(x, y);
            marked_[b] = version;
            if (!watchers_[b].empty()) Dirty(b, bounds, also);
        }
}

// Compacts the list in place while flagging. Handles that ended or are already dirty are dropped,
// as a dirty watch has nothing more to learn.
void ProbeGrid::Dirty(uint32_t bucket, const b2AABB* bounds, const b2AABB* also) {
    std::vector<WatchHandle>& list = watchers_[bucket];
    // Both places in one box first: most watches of the cell meet neither.
    b2AABB either;
    either.lowerBound.Set(0, 0);
    either.upperBound.Set(0, 0);
    if (bounds) {
        either = *bounds;
        if (also) either.Combine(*also);
    }
    size_t kept = 0;
    for (const WatchHandle& h : list) {
        if (h.index >= watchCount_) continue;
        WatchSlot& w = watches_[h.index];
        if (w.generation != h.generation || w.dirty) continue;  // ended or changed already
        // The joined box is only a quick reject. For a move from x 0.1..0.4 to 0.6..0.9, a watch
        // at 0.45..0.55 meets the joined box but neither place, and is kept.
        if (!bounds ||
            (b2TestOverlap(w.box, either) && (b2TestOverlap(w.box, *bounds) || (also && b2TestOverlap(w.box, *also))))) {
            w.dirty = true;
            continue;
        }
        list[kept++] = h;
    }
    if (kept != list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

// Known cells must come from a Query of this same box, because they replace the Range check.
ProbeGrid::WatchHandle ProbeGrid::Watch(const b2AABB& box, uint64_t whole, const Cells* known) {
    Cells cells = known ? *known : Cells{};
    const bool fits = known || Range(box, kMargin, cells.x0, cells.y0, cells.x1, cells.y1);
    uint32_t i;
    if (!freeWatches_.empty()) {
        i = freeWatches_.back();
        freeWatches_.pop_back();
    } else {
        i = static_cast<uint32_t>(watches_.size());
        watches_.emplace_back();
        watchCount_ = static_cast<uint32_t>(watches_.size());
    }
    WatchSlot& w = watches_[i];
    w.dirty = false;
    w.wide = wideMarked_;
    w.at = whole;
    const WatchHandle h{i, w.generation};
    const int x0 = cells.x0, y0 = cells.y0, x1 = cells.x1, y1 = cells.y1;
    w.whole = !fits;
    w.box.lowerBound.Set(box.lowerBound.x - kMargin, box.lowerBound.y - kMargin);
    w.box.upperBound.Set(box.upperBound.x + kMargin, box.upperBound.y + kMargin);
    // A box that does not fit is in no bucket and depends on the stored whole value instead.
    if (!w.whole)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::vector<WatchHandle>& list = watchers_[Bucket(x, y)];
                // A bucket no collider is marked in keeps the handles of
                // watches long ended: drop them before it grows.
                if (list.size() >= 64)
                    list.erase(std::remove_if(list.begin(), list.end(),
                                              [&](const WatchHandle& o) {
                                                  return watches_[o.index].generation != o.generation ||
                                                         watches_[o.index].dirty;
                                              }),
                               list.end());
                // Two cells of this box can share a bucket. The handle would then be last in the
                // list, so checking the back prevents a duplicate.
                if (list.empty() || list.back().index != i || list.back().generation != h.generation) list.push_back(h);
            }
    return h;
}

void ProbeGrid::Unwatch(WatchHandle& h) {
    // A handle whose generation is gone was ended already.
    if (h.index < watchCount_ && watches_[h.index].generation == h.generation) {
        // Raising the generation ends every copy of the handle at once; stale copies in the
        // buckets are dropped later by Dirty or Watch.
        ++watches_[h.index].generation;
        freeWatches_.push_back(h.index);
    }
    h = WatchHandle{};
}

// Slots live in the collider states and are not reset here. Their owner must renew them, or Put
// may take a state for filed and Query may skip it on an old stamp.
void ProbeGrid::Clear() {
    for (auto& b : buckets_) b.clear();
    for (auto& w : watchers_) w.clear();
    // Handles given out before stay ended: their generations never come back.
    freeWatches_.clear();
    for (uint32_t i = 0; i < watches_.size(); ++i) {
        ++watches_[i].generation;
        freeWatches_.push_back(i);
    }
    for (auto& m : marked_) m = 0;
    wideMarked_ = 0;
    wide_.clear();
    stamp_ = 0;
}

}  // namespace engine::phys
