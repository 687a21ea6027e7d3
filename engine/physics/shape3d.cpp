/*
 * Turns a world-space box, sphere or capsule into a Bullet shape and intersects rays with the same
 * geometry directly, without asking Bullet. The Bullet shape carries size alone and the transform
 * carries the placement, so a mere move needs no new shape. The ray test finds distance and normal
 * per kind, then applies the length limit and fills the result in one shared tail.
 */
#include "engine/physics/shape3d.h"
#include <cmath>
#include "engine/physics/ray_slabs.h"

namespace engine::phys {
namespace {

bool Close(float a, float b) { return std::fabs(a - b) < 1e-6f; }

// First entry of the ray into a sphere; false when it starts inside or misses.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    Vec3 m = o - c;
    // With d of unit length the quadratic is t*t + 2*b*t + cc = 0. Starting 3 in front of the
    // centre with r = 1: b = -3, cc = 8, disc = 1, so t = 2.
    float b = Vec3::Dot(m, d), cc = m.SqrLength() - r * r;
    if (cc <= 0 || b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

std::unique_ptr<btCollisionShape> Shape3D::MakeBulletShape() const {
    switch (kind) {
        case Box: {
            auto b = std::make_unique<btBoxShape>(ToBt(half));
            // The margin is held to half the smallest half extent so that it cannot swallow a thin
            // box: 0.05 gives 0.025, while 1 gives the cap of 0.04.
            float m = std::min({half.x, half.y, half.z}) * 0.5f;
            b->setMargin(std::min(0.04f, std::max(m, 0.0f)));
            return b;
        }
        case Sphere: return std::make_unique<btSphereShape>(radius);
        case Capsule: return std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
    }
    return nullptr;
}

btTransform Shape3D::Transform() const { return btTransform(ToBt(rotation), ToBt(centre)); }

bool Shape3D::SameSize(const Shape3D& o) const {
    return kind == o.kind && Close(half.x, o.half.x) && Close(half.y, o.half.y) && Close(half.z, o.half.z) &&
           Close(radius, o.radius) && Close(halfSegment, o.halfSegment);
}

bool RayCast(const Shape3D& s, Vec3 o, Vec3 dir, float maxDist, RayHit3D& out) {
    float t = 0;
    Vec3 n;
    if (s.kind == Shape3D::Sphere) {
        if (!RaySphere(o, dir, s.centre, s.radius, t)) return false;
        n = (o + dir * t - s.centre).Normalized();
    } else if (s.kind == Shape3D::Capsule) {
        Vec3 axis = s.rotation * Vec3{0, 1, 0};
        Vec3 a = s.centre - axis * s.halfSegment, b = s.centre + axis * s.halfSegment;
        // Inside: closer to the segment than the radius.
        Vec3 ab = b - a;
        float len2 = ab.SqrLength();
        // A capsule of zero length has no axis to project on; k stays 0 and it acts as a sphere.
        float k = len2 > 0 ? std::clamp(Vec3::Dot(o - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        if ((o - (a + ab * k)).SqrLength() <= s.radius * s.radius) return false;
        bool hit = false;
        float best = 0;
        auto take = [&](float tt, Vec3 nn) {
            if (tt >= 0 && (!hit || tt < best)) {
                hit = true;
                best = tt;
                n = nn;
            }
        };
        // The side of the cylinder between the end spheres.
        Vec3 oa = o - a;
        float baba = len2, bard = Vec3::Dot(ab, dir), baoa = Vec3::Dot(ab, oa);
        float A = baba - bard * bard;
        // A nears 0 when the ray runs along the axis; it can then enter only through an end
        // sphere.
        if (baba > 0 && A > 1e-9f) {
            float B = baba * Vec3::Dot(dir, oa) - baoa * bard;
            float C = baba * oa.SqrLength() - baoa * baoa - s.radius * s.radius * baba;
            float h = B * B - A * C;
            if (h >= 0) {
                float tt = (-B - std::sqrt(h)) / A, y = baoa + tt * bard;
                if (y > 0 && y < baba) take(tt, (oa + dir * tt - ab * (y / baba)) / s.radius);
            }
        }
        float ts;
        if (RaySphere(o, dir, a, s.radius, ts)) take(ts, (o + dir * ts - a).Normalized());
        if (RaySphere(o, dir, b, s.radius, ts)) take(ts, (o + dir * ts - b).Normalized());
        if (!hit) return false;
        t = best;
    } else {
        Quat inv = s.rotation.Inverse();
        // Rotation keeps lengths, so the distance found in the box's own frame holds in the world
        // too.
        Vec3 lo = inv * (o - s.centre), ld = inv * dir;
        float po[3] = {lo.x, lo.y, lo.z}, pd[3] = {ld.x, ld.y, ld.z}, he[3] = {s.half.x, s.half.y, s.half.z};
        if (std::fabs(po[0]) <= he[0] && std::fabs(po[1]) <= he[1] && std::fabs(po[2]) <= he[2]) return false;
        SlabEntry e;
        if (!RaySlabs(po, pd, he, maxDist, e)) return false;
        t = e.t;
        Vec3 ln{e.axis == 0 ? e.sign : 0, e.axis == 1 ? e.sign : 0, e.axis == 2 ? e.sign : 0};
        n = s.rotation * ln;
    }
    // The sphere and capsule branches do not look at maxDist, so it is enforced here, before out
    // is touched.
    if (t > maxDist) return false;
    out.distance = t;
    out.point = o + dir * t;
    out.normal = n;
    return true;
}

}  // namespace engine::phys
