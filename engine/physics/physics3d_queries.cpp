// Physics (3D) queries: broad phase through Bullet, then the exact test.
#include <algorithm>
#include <cmath>
#include "engine/core/log.h"
#include "engine/physics/query_parts.h"
#include "engine/physics/world3d.h"

namespace engine::Physics {
namespace {

using phys::Collider3DState;
using phys::World3D;

bool Accept(const Collider3DState* s, LayerMask mask, bool triggers) {
    return (LayerBit(s->obj->layer) & mask) && (triggers || !s->key.trigger);
}

// Both ray queries end here: the broad phase proposes colliders along the segment, then the exact
// RayCast against each shape decides and supplies point, normal and distance. The list is empty
// for numbers that are not finite, a zero direction or a length that is not positive.
std::vector<RaycastHit> Cast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool triggers) {
    std::vector<RaycastHit> hits;
    if (!phys::AllFinite(origin.x, origin.y, origin.z, direction.x, direction.y, direction.z)) {
        LogWarning("Physics: ray with an origin or direction that is not a number; nothing hit");
        return hits;
    }
    Vec3 dir = direction.Normalized();
    // An infinite maxDistance becomes 10000 here, which keeps the end point given to the broad
    // phase finite. A NaN stays NaN through std::min and is turned away by the negated len > 0
    // test below.
    float len = std::min(maxDistance, kFarDistance);
    if (dir.SqrLength() == 0 || !(len > 0)) return hits;
    World3D& w = World3D::Get();
    w.Sync();
    w.RayCandidates(origin, origin + dir * len, [&](Collider3DState* s) {
        phys::RayHit3D r;
        if (!Accept(s, mask, triggers) || !RayCast(s->shape, origin, dir, len, r)) return;
        hits.push_back(phys::HitOf<RaycastHit>(s->c, r));
    });
    // Raycast takes the front element as its answer, so it relies on this order.
    std::sort(hits.begin(), hits.end(), phys::NearerHit<RaycastHit>);
    return hits;
}

}  // namespace

Vec3 gravity() { return World3D::Get().gravity(); }
void SetGravity(Vec3 g) { World3D::Get().SetGravity(g); }

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask, bool hitTriggers) {
    auto hits = Cast(origin, direction, maxDistance, mask, hitTriggers);
    // A miss overwrites the caller's hit with an empty one, so no result of an earlier query
    // survives in it.
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    return Cast(origin, direction, maxDistance, mask, true);
}

std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask) {
    if (!phys::AllFinite(centre.x, centre.y, centre.z, radius)) {
        LogWarning("Physics: sphere with a centre or radius that is not a number; nothing found");
        return {};
    }
    World3D& w = World3D::Get();
    w.Sync();
    // A negative radius counts as zero, which leaves a probe the size of a point.
    btSphereShape shape(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), phys::ToBt(centre)));
    std::vector<Collider*> out;
    for (auto* s : w.Overlapping(probe))
        if (Accept(s, mask, true)) out.push_back(s->c);
    return out;
}

}  // namespace engine::Physics
