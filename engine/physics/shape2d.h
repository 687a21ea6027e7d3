#pragma once
// World-space geometry of one 2D collider or probe, and the exact tests the
// queries and trigger areas use after the broad phase.
//
// Two shapes count as overlapping only when they overlap by more than
// kTouchTolerance: shapes that merely touch (a shared edge, a corner on an
// edge) do not overlap. A point counts as inside a shape on its boundary too.
#include <box2d/box2d.h>
#include <cmath>
#include "engine/core/math.h"
#include "engine/physics/physics2d.h"

namespace engine::phys {

constexpr float kTouchTolerance = Physics2D::kTouchTolerance;

struct Shape2D {
    enum Kind { Box, Circle } kind = Box;
    Vec2 centre;
    Vec2 axis{1, 0};  // the box's local x axis in world space (unit length)
    Vec2 half;        // box half extents
    float radius = 0;

    static Shape2D MakeBox(Vec2 c, Vec2 h, float angleRad) {
        Shape2D s;
        s.kind = Box;
        s.centre = c;
        s.axis = angleRad == 0 ? Vec2{1, 0} : Vec2{std::cos(angleRad), std::sin(angleRad)};
        s.half = {std::fabs(h.x), std::fabs(h.y)};
        return s;
    }
    static Shape2D MakeCircle(Vec2 centre, float radius);
    float angle() const;
    b2AABB Bounds() const {
        Vec2 e;
        if (kind == Circle) {
            e = {radius, radius};
        } else {
            e = {std::fabs(axis.x) * half.x + std::fabs(axis.y) * half.y,
                 std::fabs(axis.y) * half.x + std::fabs(axis.x) * half.y};
        }
        b2AABB b;
        b.lowerBound.Set(centre.x - e.x, centre.y - e.y);
        b.upperBound.Set(centre.x + e.x, centre.y + e.y);
        return b;
    }
    // The same shape with `d` taken off every side (never below a point).
    Shape2D Shrunk(float d) const;
};

// True when `a` and `b` overlap by more than kTouchTolerance.
bool Overlaps(const Shape2D& a, const Shape2D& b);

// A probe made ready for many exact tests: its shape with the tolerance
// taken off, and the bounds of that. Overlaps(Prepare(a), b, b.Bounds())
// is Overlaps(a, b).
struct PreparedShape2D {
    Shape2D shrunk;
    b2AABB bounds;
};
PreparedShape2D Prepare(const Shape2D& a);
bool Overlaps(const PreparedShape2D& a, const Shape2D& b, const b2AABB& bBounds);
bool Contains(const Shape2D& s, Vec2 p);

struct RayHit2D {
    float distance = 0;
    Vec2 point, normal;
};
// Ray from `origin` along the unit `dir`, up to `maxDist`. A ray that starts
// inside the shape hits it at distance 0 with the normal facing the ray.
bool RayCast(const Shape2D& s, Vec2 origin, Vec2 dir, float maxDist, RayHit2D& out);

}  // namespace engine::phys
