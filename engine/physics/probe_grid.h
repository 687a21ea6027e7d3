#pragma once
// A uniform grid of collider bounds: the broad phase of small probes.
//
// Box2D's tree answers any box, but a probe the size of a board cell walks
// a dozen tree nodes through a virtual callback. Here a probe looks at the
// one to four cells it covers. Every collider is filed in each cell its
// bounds meet; one whose bounds cover many cells (a floor, a background)
// goes to a short list every probe visits. The grid only narrows the
// candidates: the exact shape test still decides, so a probe finds what the
// tree would find.
#include <box2d/b2_collision.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::phys {

struct Collider2DState;

class ProbeGrid {
 public:
    // Where a collider is filed; kept in the collider's state.
    struct Slot {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cell range; empty when x1 < x0
        bool wide = false;                     // in the list of wide colliders
        bool filed = false;
        uint64_t stamp = 0;  // last query that reported it
    };

    // Files `s` by `bounds`, moving it when its cells changed.
    void Put(Collider2DState* s, Slot& slot, const b2AABB& bounds);
    void Remove(Collider2DState* s, Slot& slot);
    void Clear();
    // Where the cells begin (a corner of one of them). Only while nothing
    // is filed: Clear() first.
    void SetOrigin(float x, float y) {
        originX_ = x;
        originY_ = y;
    }
    bool HasOrigin(float x, float y) const { return originX_ == x && originY_ == y; }
    // Notes that what is filed under `slot` changed at `version`. With
    // `bounds` (where the collider that changed is or was), only watches
    // whose box meets them are changed; without, every watch of those cells.
    // `also`: a second place, for a collider that moved within the cells of
    // `slot` (one pass for both marks).
    void Mark(const Slot& slot, uint64_t version, const b2AABB* bounds = nullptr, const b2AABB* also = nullptr);
    // Both filed in the same cells.
    static bool SameCells(const Slot& a, const Slot& b) {
        return a.filed && b.filed && a.wide == b.wide &&
               (a.wide || (a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1));
    }
    // The latest mark where `box` would look; `whole` when it is too big.
    uint64_t Latest(const b2AABB& box, uint64_t whole) const {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        if (!Range(box, kMargin, x0, y0, x1, y1)) return whole;
        uint64_t v = wideMarked_;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) v = std::max(v, marked_[Bucket(x, y)]);
        return v;
    }

    // Watches of areas: Changed() turns true once anything filed where `box`
    // would look is marked, or a wide collider is (what Latest() would show).
    // A box too big for the grid counts as changed whenever `whole` does.
    struct WatchHandle {
        uint32_t index = UINT32_MAX, generation = 0;
    };
    // The cells a box of Query() looked at: a watch of that box made just
    // after it can take them instead of working them out again.
    struct Cells {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    WatchHandle Watch(const b2AABB& box, uint64_t whole, const Cells* known = nullptr);
    bool Changed(const WatchHandle& h, uint64_t whole) const {
        if (h.index >= watchCount_) return true;
        const WatchSlot& w = watches_[h.index];
        return w.generation != h.generation || w.dirty || w.wide != wideMarked_ || (w.whole && w.at != whole);
    }
    void Unwatch(WatchHandle& h);

    // `fn(state)` once for every filed collider whose cells meet `box`
    // widened by kMargin; `slot(state)` gives a state's slot. False, having
    // called nothing, when `box` is too big for the grid (ask the tree).
    template <class SlotOf, class F>
    bool Query(const b2AABB& box, SlotOf slot, F fn, Cells* cells = nullptr);

 private:
    static constexpr float kCell = 1.0f;
    static constexpr float kMargin = 0.01f;
    static constexpr int kMaxSpan = 4;          // cells a side, beyond that: wide
    static constexpr float kFarCoord = 1e6f;    // beyond that: wide
    static constexpr uint32_t kBuckets = 1024;  // a power of two
    struct Entry {
        Collider2DState* s;
        int x, y;
    };
    // floor(v / kCell) for |v| < kFarCoord, without a call into the maths library.
    static int CellOf(float v) {
        const float q = v * (1.0f / kCell);
        const int i = static_cast<int>(q);
        return static_cast<float>(i) > q ? i - 1 : i;
    }
    static uint32_t Bucket(int x, int y) {
        return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u) & (kBuckets - 1);
    }
    [[gnu::always_inline]] bool Range(const b2AABB& b, float margin, int& x0, int& y0, int& x1, int& y1) const {
        const float lx = b.lowerBound.x - margin - originX_, ly = b.lowerBound.y - margin - originY_;
        const float ux = b.upperBound.x + margin - originX_, uy = b.upperBound.y + margin - originY_;
        // Written so that a value that is not a number also counts as too far.
        if (!(lx > -kFarCoord && ly > -kFarCoord && ux < kFarCoord && uy < kFarCoord)) return false;
        x0 = CellOf(lx);
        y0 = CellOf(ly);
        x1 = CellOf(ux);
        y1 = CellOf(uy);
        return x1 - x0 < kMaxSpan && y1 - y0 < kMaxSpan;
    }
    void Unfile(Collider2DState* s, Slot& slot);
    void Dirty(uint32_t bucket, const b2AABB* bounds, const b2AABB* also = nullptr);

    struct WatchSlot {
        uint32_t generation = 1;
        bool dirty = false, whole = false;
        uint64_t wide = 0, at = 0;  // wideMarked_ and `whole` when it began
        b2AABB box{};               // widened by kMargin
    };
    std::vector<WatchSlot> watches_;
    uint32_t watchCount_ = 0;  // watches_.size(), without a division to work it out
    std::vector<uint32_t> freeWatches_;
    std::vector<WatchHandle> watchers_[kBuckets];  // the watches looking at each bucket

    std::vector<Entry> buckets_[kBuckets];
    uint64_t marked_[kBuckets] = {};
    uint64_t wideMarked_ = 0;
    std::vector<Collider2DState*> wide_;
    uint64_t stamp_ = 0;
    float originX_ = 0, originY_ = 0;
};

template <class SlotOf, class F>
bool ProbeGrid::Query(const b2AABB& box, SlotOf slot, F fn, Cells* cells) {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    if (!Range(box, kMargin, x0, y0, x1, y1)) return false;
    if (cells) *cells = {x0, y0, x1, y1};
    const uint64_t stamp = ++stamp_;
    for (Collider2DState* s : wide_) {
        slot(s).stamp = stamp;
        fn(s);
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (const Entry& e : buckets_[Bucket(x, y)]) {
                if (e.x != x || e.y != y) continue;
                Slot& sl = slot(e.s);
                if (sl.stamp == stamp) continue;
                sl.stamp = stamp;
                fn(e.s);
            }
    return true;
}

}  // namespace engine::phys
