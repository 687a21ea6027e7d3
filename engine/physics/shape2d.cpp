/*
 * Decides exactly whether two boxes or circles overlap, whether a point lies in one, and where a
 * ray meets one. The overlap test takes the tolerance off one shape, settles clear cases from the
 * bounds, and leaves the rest to Box2D's GJK on corner points plus a radius. The ray test checks
 * containment first, then solves a quadratic for a circle or runs slabs in the box's own frame.
 */
#include "engine/physics/shape2d.h"
#include <box2d/b2_distance.h>
#include <algorithm>
#include <cmath>
#include "engine/physics/ray_slabs.h"

namespace engine::phys {
namespace {

// GJK reports a distance this small or smaller for shapes that intersect.
constexpr float kGjkZero = 1e-6f;

Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

// Corner points (or the segment / point a degenerate box collapses to).
struct Points {
    b2Vec2 v[4];
    int count = 0;
    float radius = 0;
};

Points PointsOf(const Shape2D& s) {
    Points p;
    if (s.kind == Shape2D::Circle) {
        p.v[0].Set(s.centre.x, s.centre.y);
        p.count = 1;
        p.radius = s.radius;
        return p;
    }
    Vec2 ax = s.axis * s.half.x, ay = Perp(s.axis) * s.half.y;
    auto put = [&](Vec2 q) { p.v[p.count++].Set(q.x, q.y); };
    // Shrinking can bring a half extent to zero, where opposite corners coincide. Giving GJK a
    // segment or a single point keeps duplicate vertices out of it.
    if (s.half.x <= 0 && s.half.y <= 0) {
        put(s.centre);
    } else if (s.half.x <= 0) {
        put(s.centre - ay);
        put(s.centre + ay);
    } else if (s.half.y <= 0) {
        put(s.centre - ax);
        put(s.centre + ax);
    } else {
        put(s.centre - ax - ay);
        put(s.centre + ax - ay);
        put(s.centre + ax + ay);
        put(s.centre - ax + ay);
    }
    return p;
}

}  // namespace

Shape2D Shape2D::MakeCircle(Vec2 c, float r) {
    Shape2D s;
    s.kind = Circle;
    s.centre = c;
    s.radius = std::fabs(r);
    return s;
}

float Shape2D::angle() const { return std::atan2(axis.y, axis.x); }

Shape2D Shape2D::Shrunk(float d) const {
    Shape2D s = *this;
    s.half = {std::max(0.0f, half.x - d), std::max(0.0f, half.y - d)};
    s.radius = std::max(0.0f, radius - d);
    return s;
}

PreparedShape2D Prepare(const Shape2D& a) {
    // Taking the tolerance off one side turns "overlap by more than the
    // tolerance" into "intersect at all", which GJK answers exactly.
    PreparedShape2D p;
    // Only this side shrinks; shrinking the other as well would demand twice the overlap.
    p.shrunk = a.Shrunk(kTouchTolerance);
    p.bounds = p.shrunk.Bounds();
    return p;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) { return Overlaps(Prepare(a), b, b.Bounds()); }

bool Overlaps(const PreparedShape2D& p, const Shape2D& b, const b2AABB& bb) {
    const Shape2D& sa = p.shrunk;
    // Clear cases first: bounds apart by far more than GJK's error cannot
    // intersect, and two unturned boxes whose bounds overlap by as much do.
    constexpr float kClear = 1e-3f;
    const b2AABB& ba = p.bounds;
    // Positive is a gap, negative an overlap depth: x ranges 0 to 2 and 1 to 3 give max(0 - 3, 1 -
    // 2) = -1.
    const float gx = std::max(ba.lowerBound.x - bb.upperBound.x, bb.lowerBound.x - ba.upperBound.x);
    const float gy = std::max(ba.lowerBound.y - bb.upperBound.y, bb.lowerBound.y - ba.upperBound.y);
    if (gx > kClear || gy > kClear) return false;
    auto unturnedBox = [](const Shape2D& s) {
        return s.kind == Shape2D::Box && s.axis.x == 1 && s.axis.y == 0 && s.half.x > 0 && s.half.y > 0;
    };
    // The exact comparison works because MakeBox stores precisely (1, 0) for a zero angle; turned
    // or collapsed boxes go on to GJK.
    if (gx < -kClear && gy < -kClear && unturnedBox(sa) && unturnedBox(b)) return true;
    Points pa = PointsOf(sa), pb = PointsOf(b);
    b2DistanceInput in;
    // The proxies keep pointers into pa.v and pb.v, so both must outlive the b2Distance call.
    in.proxyA.Set(pa.v, pa.count, pa.radius);
    in.proxyB.Set(pb.v, pb.count, pb.radius);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= kGjkZero;
}

bool Contains(const Shape2D& s, Vec2 p) {
    Vec2 d = p - s.centre;
    if (s.kind == Shape2D::Circle) return d.SqrLength() <= s.radius * s.radius + kGjkZero;
    float lx = Vec2::Dot(d, s.axis), ly = Vec2::Dot(d, Perp(s.axis));
    return std::fabs(lx) <= s.half.x + kGjkZero && std::fabs(ly) <= s.half.y + kGjkZero;
}

bool RayCast(const Shape2D& s, Vec2 o, Vec2 dir, float maxDist, RayHit2D& out) {
    // This has to come first: RaySlabs reports a miss for a start inside the box, and the circle
    // branch may reject b > 0 only when the origin is outside.
    if (Contains(s, o)) {
        out.distance = 0;
        out.point = o;
        out.normal = -dir;
        return true;
    }
    if (s.kind == Shape2D::Circle) {
        Vec2 m = o - s.centre;
        float b = Vec2::Dot(m, dir), c = m.SqrLength() - s.radius * s.radius;
        if (b > 0) return false;  // outside and pointing away
        // A unit dir makes the quadratic's leading term 1. From (0, 0) along (1, 0) to a circle of
        // radius 1 at (5, 0): b = -5, c = 24, disc = 1, t = 4.
        float disc = b * b - c;
        if (disc < 0) return false;
        float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDist) return false;
        out.distance = t;
        out.point = o + dir * t;
        out.normal = (out.point - s.centre).Normalized();
        return true;
    }
    // Slabs in the box's own frame.
    Vec2 ax = s.axis, ay = Perp(s.axis), d = o - s.centre;
    float lo[2] = {Vec2::Dot(d, ax), Vec2::Dot(d, ay)};
    float ld[2] = {Vec2::Dot(dir, ax), Vec2::Dot(dir, ay)};
    float he[2] = {s.half.x, s.half.y};
    SlabEntry e;
    if (!RaySlabs(lo, ld, he, maxDist, e)) return false;
    out.distance = e.t;
    out.point = o + dir * e.t;
    // The sign turns the axis outward: a ray entering from the box's negative x side gets -ax.
    out.normal = (e.axis == 0 ? ax : ay) * e.sign;
    return true;
}

}  // namespace engine::phys
