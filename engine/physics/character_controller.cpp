// CharacterController::Move: sweep and slide, in three passes.
//
// The displacement is split into its upward part, its horizontal part and its
// downward part, moved in that order. Each pass sweeps the capsule, stops it
// a skin width (measured along the surface normal) short of the first solid
// collider it approaches, and goes on with the part of the remainder that
// runs along that surface, a few times over:
// - up: slides along ceilings;
// - side: climbs walkable slopes; steeper surfaces act as upright walls, so
//   the capsule never climbs them;
// - down: stops on the first walkable surface (the move ends grounded) and
//   slides down steeper ones. A capsule that was grounded before the move
//   follows the ground up to `stepOffset` further down (walking down slopes
//   and small steps keeps it grounded).
// Surfaces the capsule moves away from never block it, so a capsule that
// something has pushed into still moves out freely.
#include <cmath>
#include <cstring>
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/world3d.h"

namespace engine {
namespace {

enum class Pass { Up, Side, Down };

struct Mover {
    phys::World3D& world;
    const phys::Collider3DState& self;
    float skin, minGroundY;
    bool touched = false, grounded = false;

    Vec3 Slide(Vec3 pos, Vec3 disp, Pass pass, float snap) {
        constexpr int kIterations = 4;
        Vec3 rest = disp;
        for (int i = 0; i < kIterations; ++i) {
            float len = rest.Length();
            if (len < 1e-6f) break;
            Vec3 dir = rest / len;
            float extra = i == 0 ? snap : 0;
            phys::SweepHit3D hit;
            if (!world.Sweep(self, pos, dir, len + extra + skin, hit)) {
                pos += rest;
                break;
            }
            bool walkable = hit.normal.y >= minGroundY;
            float facing = std::max(-Vec3::Dot(dir, hit.normal), 0.05f);
            float travel = std::max(0.0f, hit.distance - skin / facing);
            if (travel > len && !(pass == Pass::Down && walkable)) {
                pos += rest;  // only the follow-the-ground part reached it
                break;
            }
            pos += dir * std::min(travel, len + extra);
            touched = true;
            if (pass == Pass::Down && walkable) {
                grounded = true;
                break;
            }
            Vec3 n = hit.normal;
            if (pass == Pass::Side && !walkable) {
                n = Vec3{n.x, 0, n.z}.Normalized();
                if (n.SqrLength() == 0) break;
            }
            rest = dir * std::max(0.0f, len - travel);
            rest -= n * Vec3::Dot(rest, n);
        }
        return pos;
    }
};

}  // namespace

bool CharacterController::Move(Vec3 displacement) {
    phys::World3D& w = phys::World3D::Get();
    w.Sync();
    phys::Collider3DState* s = w.Find(this);
    bool sane = std::isfinite(displacement.x) && std::isfinite(displacement.y) && std::isfinite(displacement.z);
    if (!sane) LogWarningf("CharacterController on \"{}\": a move that is not a number; not moved", gameObject()->name);
    if (!sane || !s || !s->active || !s->btShape) {
        grounded_ = false;
        velocity_ = {};
        return false;
    }
    Vec3 start = s->shape.centre, pos = start;
    // The same move from the same place, with nothing changed around it,
    // goes nowhere again.
    phys::StillMove& still = s->still;
    auto same = [](const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; };
    if (still.valid && same(still.displacement, displacement) && same(still.start, start) &&
        still.groundedBefore == grounded_ && still.skin == skinWidth && still.slope == slopeLimit &&
        still.step == stepOffset && w.QuietSince(still.at, *s, still.lo, still.hi, still.near)) {
        grounded_ = still.grounded;
        velocity_ = {};
        return still.touched;
    }
    still.valid = false;
    const bool groundedBefore = grounded_;
    Mover m{w, *s, std::max(skinWidth, 1e-4f), std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f};
    if (displacement.y > 0) pos = m.Slide(pos, {0, displacement.y, 0}, Pass::Up, 0);
    pos = m.Slide(pos, {displacement.x, 0, displacement.z}, Pass::Side, 0);
    if (displacement.y < 0) {
        float snap = grounded_ ? std::max(stepOffset, 0.0f) : 0.0f;
        pos = m.Slide(pos, {0, displacement.y, 0}, Pass::Down, snap);
    }
    Object* o = gameObject();
    o->SetPosition(o->position() + (pos - start));
    w.SyncOne(*s);
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3{};
    grounded_ = m.grounded;
    if (same(pos, start) && same(s->shape.centre, start) && s->queryObj && s->queryObj->getBroadphaseHandle()) {
        // Every sweep of this move started within the travel of the
        // displacement's parts and ran at most a part, the snap and the skin further.
        const float reach =
            3 * displacement.Length() + 2 * (std::max(skinWidth, 1e-4f) + std::max(stepOffset, 0.0f)) + 0.1f;
        const btBroadphaseProxy* p = s->queryObj->getBroadphaseHandle();
        still.lo = p->m_aabbMin - btVector3(reach, reach, reach);
        still.hi = p->m_aabbMax + btVector3(reach, reach, reach);
        still.near = w.Near(*s, still.lo, still.hi);
        still.displacement = displacement;
        still.start = start;
        still.groundedBefore = groundedBefore;
        still.skin = skinWidth;
        still.slope = slopeLimit;
        still.step = stepOffset;
        still.at = w.stateCount();
        still.touched = m.touched;
        still.grounded = m.grounded;
        still.valid = true;
    }
    return m.touched;
}

}  // namespace engine
