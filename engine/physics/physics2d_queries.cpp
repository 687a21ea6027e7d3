// Physics2D queries: broad phase through Box2D, then the exact shape test.
#include <algorithm>
#include <cmath>
#include "engine/core/log.h"
#include "engine/physics/query_parts.h"
#include "engine/physics/world2d.h"

namespace engine::Physics2D {
namespace {

using phys::Collider2DState;
using phys::Shape2D;
using phys::World2D;

// Rays of unbounded length stop here (the broad phase needs an end point).
constexpr float kFar = 1e6f;

// Filters by layer first, then leaves out `ignore` and everything below it. A layer outside 0 to
// 31 has no bit, so no mask accepts it, not even kAllLayers.
bool Accept(const Collider2DState* s, LayerMask mask, const Object* ignore) {
    if (!(LayerBit(s->obj->layer) & mask)) return false;
    return !ignore || (s->obj != ignore && !s->obj->IsChildOf(ignore));
}

// Serials rise as colliders attach, so sorting by them puts the oldest first and makes the result
// independent of the order in which the broad phase visits.
bool BySerial(const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); }

// Returns false so that it can stand on the right of the `||` in Sane: the warning is logged only
// when a check has failed, and its code stays out of the queries' usual path.
[[gnu::cold, gnu::noinline]] bool NotSane() {
    LogWarning("Physics2D: query with a position or size that is not a number; nothing found");
    return false;
}

// A probe placed or sized with a value that is not a number finds nothing.
template <class... F>
inline bool Sane(F... values) {
    return phys::AllFinite(values...) || NotSane();
}

// Every accepted collider for which `test(shape)` holds, found in `box`.
template <class Test>
std::vector<Collider2D*> Collect(const b2AABB& box, LayerMask mask, const Object* ignore, Test test) {
    World2D& w = World2D::Get();
    // Has to come before the query, so that objects moved earlier in the frame are found at their
    // present place.
    w.Sync();
    std::vector<Collider2D*> out;
    w.QueryProbe(box, [&](Collider2DState* s) {
        if (Accept(s, mask, ignore) && test(s)) out.push_back(s->c);
    });
    std::sort(out.begin(), out.end(), BySerial);
    return out;
}

// Gives what the front of Collect's list would be, without building or sorting a list.
template <class Test>
Collider2D* First(const b2AABB& box, LayerMask mask, const Object* ignore, Test test) {
    World2D& w = World2D::Get();
    w.Sync();
    Collider2D* best = nullptr;
    w.QueryProbe(box, [&](Collider2DState* s) {
        // A collider younger than the best so far can't win, so it is dropped before the filter
        // and the shape test. With serial 7 as best, 9 is skipped, while 3 is tested and takes
        // over if it passes.
        if (best && best->serial() < s->c->serial()) return;
        if (Accept(s, mask, ignore) && test(s)) best = s->c;
    });
    return best;
}

// The same as Collect and First for an overlap probe, through the world's
// kept answers when the probe is small.
std::vector<Collider2D*> CollectOverlapping(const Shape2D& probe, LayerMask mask, const Object* ignore) {
    World2D& w = World2D::Get();
    w.Sync();
    // A null answer sends the probe down the ordinary path below. The lookup is given only the
    // shape, so the mask and `ignore` still have to be applied to what it returns.
    if (const auto* found = w.Overlapping(probe)) {
        std::vector<Collider2D*> out;
        for (Collider2DState* s : *found)
            if (Accept(s, mask, ignore)) out.push_back(s->c);
        return out;
    }
    // Prepared once outside the test, since the same probe is compared with every candidate.
    const phys::PreparedShape2D ready = phys::Prepare(probe);
    return Collect(probe.Bounds(), mask, ignore,
                   [&](const Collider2DState* s) { return phys::Overlaps(ready, s->shape, s->bounds); });
}

[[gnu::always_inline]] inline Collider2D* FirstOverlapping(const Shape2D& probe, LayerMask mask, const Object* ignore) {
    World2D& w = World2D::Get();
    w.Sync();
    if (const auto* found = w.Overlapping(probe)) {
        // Nothing is sorted here: the first accepted entry is the answer, so "created first"
        // relies on the kept list being in serial order.
        for (Collider2DState* s : *found)
            if (Accept(s, mask, ignore)) return s->c;
        return nullptr;
    }
    const phys::PreparedShape2D ready = phys::Prepare(probe);
    return First(probe.Bounds(), mask, ignore,
                 [&](const Collider2DState* s) { return phys::Overlaps(ready, s->shape, s->bounds); });
}

// Turns the callers' full size and degrees into the half size and radians that MakeBox takes: a 2
// by 1 box at 90 degrees becomes half size (1, 0.5) and about 1.571.
[[gnu::always_inline]] inline Shape2D Box(Vec2 centre, Vec2 size, float angleDeg) {
    return Shape2D::MakeBox(centre, size * 0.5f, angleDeg * kDeg2Rad);
}

// A tiny box that gives the broad phase an area to search. It only picks candidates; callers then
// test the exact point with Contains.
b2AABB PointBox(Vec2 p) {
    b2AABB b;
    b.lowerBound.Set(p.x - 1e-5f, p.y - 1e-5f);
    b.upperBound.Set(p.x + 1e-5f, p.y + 1e-5f);
    return b;
}

std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, const Object* ignore) {
    std::vector<RaycastHit2D> hits;
    // The distance is checked for NaN alone, because infinity is its default and a valid length.
    if (!Sane(origin.x, origin.y, direction.x, direction.y) || std::isnan(distance)) return hits;
    Vec2 dir = direction.Normalized();
    // Written as "not greater than 0" so that negative distances land here too. These hits keep
    // the default normal and distance 0, and stay in Collect's order, oldest first.
    if (!(distance > 0) || dir.SqrLength() == 0) {
        // A ray of no length: the colliders under the point.
        for (Collider2D* c : Collect(PointBox(origin), mask, ignore,
                                     [&](const Collider2DState* s) { return Contains(s->shape, origin); })) {
            RaycastHit2D h;
            h.collider = c;
            h.point = origin;
            hits.push_back(h);
        }
        return hits;
    }
    // Besides bounding the search, this keeps the end point a number: an infinite length times a
    // zero part of `dir` would give NaN.
    float len = std::min(distance, kFar);
    World2D& w = World2D::Get();
    w.Sync();
    w.QueryRay(origin, origin + dir * len, [&](Collider2DState* s) {
        phys::RayHit2D r;
        // The cheap filter runs before the exact ray test, and `r` is read only when that test
        // reports a hit.
        if (!Accept(s, mask, ignore) || !RayCast(s->shape, origin, dir, len, r)) return;
        hits.push_back(phys::HitOf<RaycastHit2D>(s->c, r));
    });
    // Candidates arrive in the broad phase's order, and Raycast takes the front as its answer, so
    // the sort can't be left out.
    std::sort(hits.begin(), hits.end(), phys::NearerHit<RaycastHit2D>);
    return hits;
}

}  // namespace

Vec2 gravity() { return World2D::Get().gravity(); }
uint64_t StateVersion() { return World2D::Get().stateVersion(); }
uint64_t AreaVersion(Vec2 centre, Vec2 size) {
    // Without a usable box the whole world's version stands in: it changes with anything, so a
    // caller may probe again needlessly but doesn't miss a change.
    if (!Sane(centre.x, centre.y, size.x, size.y)) return World2D::Get().stateVersion();
    return World2D::Get().areaVersion(Box(centre, size, 0).Bounds());
}
void SetGravity(Vec2 g) { World2D::Get().SetGravity(g); }

// Builds the same unrotated box as AreaVersion, so a watch and a version asked with equal
// arguments cover the same area.
AreaWatch WatchArea(Vec2 centre, Vec2 size) {
    // Not a number: changed whenever anything changes, as its version would be.
    const b2AABB box = Sane(centre.x, centre.y, size.x, size.y) ? Box(centre, size, 0).Bounds()
                                                                  : b2AABB{{1e30f, 1e30f}, {1e30f, 1e30f}};
    return World2D::Get().Watch(box);
}
bool AreaChanged(const AreaWatch& w) { return World2D::Get().Changed(w); }
namespace {
// Reached only when IfMade gives no world. Keeping it out of line leaves the frequent path in
// AreaChanged small.
[[gnu::noinline]] bool AreaChangedInNewWorld(const AreaWatch& w, uint64_t& seen) { return World2D::Get().Changed(w, seen); }
}  // namespace
// Asked by every resting figure in every frame: calls nothing but in tail
// position, so it needs no stack frame.
bool AreaChanged(const AreaWatch& w, uint64_t& seen) {
    if (World2D* world = World2D::IfMade()) [[likely]]
        return world->Changed(w, seen);
    return AreaChangedInNewWorld(w, seen);
}
void SetProbeGridOrigin(Vec2 origin) { World2D::Get().SetProbeGridOrigin(origin); }
void Unwatch(AreaWatch& w) { World2D::Get().Unwatch(w); }

Collider2D* OverlapBox(Vec2 centre, Vec2 size, float angleDeg, LayerMask mask, const Object* ignore) {
    if (!Sane(centre.x, centre.y, size.x, size.y, angleDeg)) return nullptr;
    Shape2D probe = Box(centre, size, angleDeg);
    return FirstOverlapping(probe, mask, ignore);
}

std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angleDeg, LayerMask mask, const Object* ignore) {
    if (!Sane(centre.x, centre.y, size.x, size.y, angleDeg)) return {};
    Shape2D probe = Box(centre, size, angleDeg);
    return CollectOverlapping(probe, mask, ignore);
}

Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask, const Object* ignore) {
    if (!Sane(centre.x, centre.y, radius)) return nullptr;
    Shape2D probe = Shape2D::MakeCircle(centre, radius);
    return FirstOverlapping(probe, mask, ignore);
}

std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask, const Object* ignore) {
    if (!Sane(centre.x, centre.y, radius)) return {};
    Shape2D probe = Shape2D::MakeCircle(centre, radius);
    return CollectOverlapping(probe, mask, ignore);
}

Collider2D* OverlapPoint(Vec2 p, LayerMask mask, const Object* ignore) {
    if (!Sane(p.x, p.y)) return nullptr;
    // Goes through First rather than FirstOverlapping, as a point is tested by containment and has
    // no probe shape to look up.
    return First(PointBox(p), mask, ignore, [&](const Collider2DState* s) { return phys::Contains(s->shape, p); });
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, const Object* ignore) {
    // Gathers and sorts every hit before taking the nearest, so it saves no work over RaycastAll.
    // A miss gives a default hit, which converts to false.
    auto hits = Cast(origin, direction, distance, mask, ignore);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return Cast(origin, direction, distance, mask, nullptr);
}

}  // namespace engine::Physics2D
