#pragma once
// The 3D physics world behind the Physics API, on Bullet. Two Bullet worlds:
//
// - the query world holds one collision object per active collider (triggers
//   and character controllers included) at its object's current transform;
//   ray casts, overlap tests, trigger areas and the controller's sweeps use it;
// - the dynamics world simulates rigid bodies (a compound of the solid
//   colliders of the body's object and its children) against the solid
//   colliders that no rigid body carries.
//
// Both follow the objects' transforms lazily: before every query, each
// collider whose object's transformVersion() or fields changed is updated.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include "engine/core/world.h"
#include "engine/physics/body_registry.h"
#include "engine/physics/pair_tracker.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/shape3d.h"

namespace engine::phys {

struct Body3D;

struct Collider3DKey {
    int kind = 0;  // 0 box, 1 sphere, 2 capsule, 3 character controller
    Vec3 size, center;
    float radius = 0, height = 0;
    bool trigger = false;
    bool operator==(const Collider3DKey&) const = default;
};

// What a character controller's last move that went nowhere saw, so the
// same move from the same place in unchanged surroundings need not sweep.
struct StillMove {
    bool valid = false;
    Vec3 displacement, start;
    bool groundedBefore = false;
    float skin = 0, slope = 0, step = 0;
    uint64_t at = 0;                                  // the world's state count then
    btVector3 lo, hi;                                 // every sweep of the move stays inside
    std::vector<const struct Collider3DState*> near;  // colliders whose bounds met that box
    bool touched = false, grounded = false;
};

struct Collider3DState {
    Collider* c = nullptr;
    Object* obj = nullptr;
    int kind = -1;            // as Collider3DKey::kind
    bool controller = false;  // a CharacterController: never on a rigid body
    bool active = false;
    uint64_t version = ~0ull;
    Collider3DKey key;
    Shape3D shape;  // world space
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> queryObj;
    std::unique_ptr<btCollisionObject> staticObj;  // dynamics world, solid and not on a rigid body
    Body3D* body = nullptr;
    btTransform inBody;      // placement in the carrying body's frame
    bool badLogged = false;  // a non-finite size or place was reported
    bool solid() const { return !key.trigger; }
    uint64_t changedAt = 0;  // World3D's state count when its shape, place or activity last changed
    // A trigger's finds at the last trigger check, trusted while neither it
    // nor anything that was or could now be inside it changed.
    std::vector<Collider3DState*> found;
    bool foundValid = false;
    StillMove still;
    bool moved = false;  // scratch of Sync
};

struct Body3D {
    Rigidbody* rb = nullptr;
    Object* obj = nullptr;
    bool active = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without solid colliders
    std::vector<Collider3DState*> parts;         // compound children, in order
    bool dirty = true;                           // compound or mass to rebuild
    uint64_t version = ~0ull;
    float mass = 1, drag = 0;
    bool kinematic = false, useGravity = true, freezeRotation = false;
    Vec3 pendingVelocity;
    bool hasPendingVelocity = false;
};

struct SweepHit3D {
    float distance = 0;
    Vec3 normal;
    Collider3DState* other = nullptr;
};

class World3D : public System {
 public:
    static World3D& Get();
    ~World3D() override;

    void Attach(Collider* c);
    void Detach(Collider* c);
    void SetActive(Collider* c, bool on);
    void Attach(Rigidbody* rb);
    void Detach(Rigidbody* rb);
    void SetActive(Rigidbody* rb, bool on);
    Body3D* Find(const Rigidbody* rb);
    Collider3DState* Find(const Collider* c);
    Rigidbody* BodyOf(const Collider* c) const;

    // Brings colliders and bodies up to date; when no object moved and
    // nothing was added, switched or re-parented since the last sync, only
    // their own fields are compared.
    void Sync();
    const std::vector<Collider3DState*>& active() const { return active_; }
    btCollisionWorld& queryWorld() { return *query_; }
    // Broad phase: `fn(state)` for each collider whose bounds the segment crosses.
    void RayCandidates(Vec3 from, Vec3 to, const std::function<void(Collider3DState*)>& fn);
    // Colliders overlapping `probe` (not in the world) by more than a touch.
    std::vector<Collider3DState*> Overlapping(btCollisionObject& probe);
    // Re-reads one collider (after the controller moved its object).
    void SyncOne(Collider3DState& s) { SyncCollider(s); }
    uint64_t stateCount() const { return state_; }
    // Colliders other than `self` whose broad-phase bounds meet [lo, hi].
    std::vector<const Collider3DState*> Near(const Collider3DState& self, const btVector3& lo,
                                             const btVector3& hi) const;
    // True when, since state count `since`, no collider went away, `self` did
    // not change, and no collider changed that was on `near` or whose bounds
    // now meet [lo, hi].
    bool QuietSince(uint64_t since, const Collider3DState& self, const btVector3& lo, const btVector3& hi,
                    const std::vector<const Collider3DState*>& near) const;
    // Nearest solid collider met by `s`'s shape moved from `from` along the
    // unit `dir` for `length`, skipping `s`, its object's own colliders and
    // surfaces that the move leaves rather than approaches.
    bool Sweep(const Collider3DState& s, Vec3 from, Vec3 dir, float length, SweepHit3D& hit);

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 g);

    void FixedStep(float dt) override;
    void AfterLateUpdate() override;
    void Reset() override;
    void CheckTriggers();

 private:
    World3D();
    void Create();
    void Destroy();
    void SyncCollider(Collider3DState& s, bool moved = true);
    void SyncBody(Body3D& b, bool moved = true);
    void RebuildBody(Body3D& b);
    void PlaceStatic(Collider3DState& s);
    void RemoveStatic(Collider3DState& s);
    void Rehome();
    Body3D* CarrierOf(Object* o) const;
    void WriteBack();
    void CheckContacts();
    void LeaveAll(Collider* c);

    // Declared before the worlds: the worlds go first on destruction.
    std::unordered_map<const Collider*, std::unique_ptr<Collider3DState>> colliders_;
    BodyMap<Rigidbody, Body3D> bodies_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // freed after bodies are rebuilt
    std::vector<Collider3DState*> active_;                    // by creation serial
    std::vector<Body3D*> activeBodies_;
    bool rehome_ = false, checking_ = false;
    // What the last sync saw (see Sync), changes counted for the trigger
    // checks, and when a collider last went away or a body came or went.
    uint64_t syncedClock_ = ~0ull, syncedStructure_ = ~0ull;
    uint64_t state_ = 0, triggersCheckedAt_ = ~0ull, unsettledAt_ = 0;
    uint64_t syncedWrites_ = ~0ull;
    long fieldsFrame_ = -1;
    std::vector<Collider3DState*> movedScratch_;
    PairTracker<Collider> triggers_, contacts_;
    Vec3 gravity_{0, -9.81f, 0};

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_, queryDispatcher_;
    std::unique_ptr<btNullPairCache> nullPairs_;
    std::unique_ptr<btBroadphaseInterface> broadphase_, queryBroadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btCollisionWorld> query_;
};

}  // namespace engine::phys
