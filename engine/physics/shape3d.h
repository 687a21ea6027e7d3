#pragma once
// World-space geometry of one 3D collider, its Bullet shape and the exact ray
// tests. A ray that starts inside a shape does not hit it.
#include <btBulletDynamicsCommon.h>
#include <memory>
#include "engine/core/math.h"

namespace engine::phys {

// Overlap depth below which two 3D shapes count as merely touching.
constexpr float kTouchTolerance3D = 1e-3f;

struct Shape3D {
    enum Kind { Box, Sphere, Capsule } kind = Box;
    Vec3 centre;
    Quat rotation;
    Vec3 half;              // box half extents
    float radius = 0;       // sphere and capsule
    float halfSegment = 0;  // capsule: half the distance between its end spheres, along local y

    // Bullet shape of the same size (placed with Transform()).
    std::unique_ptr<btCollisionShape> MakeBulletShape() const;
    btTransform Transform() const;
    bool SameSize(const Shape3D& o) const;
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct RayHit3D {
    float distance = 0;
    Vec3 point, normal;
};
// Ray from `origin` along the unit `dir`, up to `maxDist`.
bool RayCast(const Shape3D& s, Vec3 origin, Vec3 dir, float maxDist, RayHit3D& out);

}  // namespace engine::phys
