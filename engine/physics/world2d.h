#pragma once
// The 2D physics world behind the Physics2D API: the Box2D world (broad phase
// and simulation), the registry of colliders and rigid bodies, the lazy
// transform sync, trigger areas and contacts.
//
// Every active collider has one fixture: on the body of the rigid body it
// belongs to (on its object or an ancestor's), or on a static body of its
// own. Exact tests use the collider's own world-space shape (Shape2D), kept
// up to date from its object's transform before every query.
#include <box2d/box2d.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>
#include "engine/core/object_internal.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/body_registry.h"
#include "engine/physics/pair_tracker.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/probe_grid.h"
#include "engine/physics/shape2d.h"
#include "engine/physics/shape_field.h"

namespace engine::phys {

struct Body2D;

// The collider's own fields that shape its fixture, compared bit for bit.
struct Collider2DKey {
    float size[2] = {0, 0}, offset[2] = {0, 0}, radius = 0;
    uint32_t kind = 0;  // 0 box, 1 circle
    uint32_t trigger = 0;
    bool operator==(const Collider2DKey& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(sizeof(Collider2DKey) == 7 * 4, "no padding: compared with memcmp");

// An object's rotation and what the 2D world makes of it: the angle about z
// and that angle's cosine and sine. The default is the unturned rotation's,
// just as Of() gives it.
struct Turn {
    Quat rotation;
    float angle = 0, cos = 1, sin = 0;
    static float AngleOf(const Quat& q) {
        const Vec3 x = q * Vec3{1, 0, 0};
        return std::atan2(x.y, x.x);
    }
    static Turn Of(const Quat& q) {
        Turn t;
        t.rotation = q;
        t.angle = AngleOf(q);
        t.cos = std::cos(t.angle);
        t.sin = std::sin(t.angle);
        return t;
    }
};

struct Collider2DState {
    Collider2D* c = nullptr;
    BoxCollider2D* box = nullptr;  // exactly one of these two is set
    CircleCollider2D* circle = nullptr;
    Object* obj = nullptr;
    bool active = false;
    b2Body* ownBody = nullptr;  // static body, when no rigid body carries it
    b2Fixture* fixture = nullptr;
    Body2D* body = nullptr;  // the rigid body carrying the fixture
    uint64_t version = ~0ull;
    Collider2DKey key;
    int layer = 0;
    uint64_t changedAt = 0;  // World2D's state version when its shape or activity last changed
    // A trigger's exact tests at the last trigger check: each candidate and
    // whether it overlapped. Reused for candidates that have not changed.
    std::vector<std::pair<const Collider2DState*, bool>> tested;
    bool testedValid = false;
    bool moved = false;      // scratch of Sync
    bool listed = false;     // in World2D's list of colliders changed since the last trigger check
    Shape2D shape;           // world space
    b2AABB bounds{};         // shape.Bounds()
    Shape2D local;           // in the carrying body's frame, as the fixture has it
    bool badLogged = false;  // a non-finite size or place was reported
    ProbeGrid::Slot slot;    // where the probe grid files it
    Turn turn;               // its object's rotation at the last sync
    // Where its own static body is to go in Box2D, not yet given: without
    // rigid bodies only Box2D's own queries look at it (World2D::FlushBodies).
    bool bodyStale = false;
    b2Vec2 bodyPos{0, 0};
    float bodyAngle = 0;
};

struct Body2D {
    Rigidbody2D* rb = nullptr;
    Object* obj = nullptr;
    bool active = false;
    b2Body* body = nullptr;
    uint64_t version = ~0ull;
    // Values last given to Box2D, to notice changes of the public fields.
    BodyType2D type = BodyType2D::Dynamic;
    float gravityScale = 1, mass = 1, drag = 0;
    bool freezeRotation = false, simulated = true;
    Vec2 velocity;
    float angularVelocity = 0;
    bool hasMove = false;
    Vec2 movePosition;
};

// A collider queries and trigger checks see: one with a fixture on an
// enabled body. A static body of its own is never disabled (only a rigid
// body's simulation switches one off), so only a carried collider asks
// Box2D, and the common case reads no Box2D memory.
inline bool Queryable(const Collider2DState& s) { return s.fixture && (!s.body || s.fixture->GetBody()->IsEnabled()); }

// Colliders in the order they were made: the order of every list of them.
inline bool ByCreation(const Collider2DState* a, const Collider2DState* b) { return a->c->serial() < b->c->serial(); }

class World2D : public System {
 public:
    static World2D& Get() {
        if (instance_) [[likely]]
            return *instance_;
        return Make();
    }
    // The world once made, else null.
    static World2D* IfMade() { return instance_; }

    // Component hooks.
    void Attach(Collider2D* c);
    void Detach(Collider2D* c);
    void SetActive(Collider2D* c, bool on);
    void Attach(Rigidbody2D* rb);
    void Detach(Rigidbody2D* rb);
    void SetActive(Rigidbody2D* rb, bool on);
    Rigidbody2D* BodyOf(const Collider2D* c) const;
    Body2D* Find(const Rigidbody2D* rb);

    // Brings every collider and body up to date with its object's transform
    // and fields. Runs no game code. Costs nothing when no object moved,
    // nothing was added, switched or re-parented and no collider shape field
    // or layer was assigned since the last sync; body settings are compared
    // at the first sync of every frame.
    [[gnu::always_inline]] void Sync() {
        // The common case of every query, kept inline: nothing moved or
        // changed since the last sync.
        if (!SyncDue()) return;
        SyncNow();
    }
    bool SyncDue() const {
        return ChangeSum() != syncedSum_ || (!activeBodies_.empty() && fieldsFrame_ != Time::frameCount());
    }
    // Assignments so far of every field a collider's shape hangs on.
    static uint64_t FieldWrites() { return detail::shapeFieldWrites + detail::layerWrites; }
    // The transform clock, the hierarchy version and FieldWrites() in one
    // sum: none of them ever goes down, so while the sum stands still so
    // does each of them.
    uint64_t ChangeSum() const {
        return detail::transformClock + core_->hierarchyVersion() + FieldWrites();
    }
    // Changes whenever a query or a trigger check could answer differently:
    // a collider's shape, place, layer or activity, a body's kind or
    // simulation, or anything the world counts as a change of structure
    // (as far as Sync sees them).
    uint64_t stateVersion() {
        Sync();
        return state_;
    }
    // Broad phase, then `fn(state)` for each active collider whose fixture's
    // bounds meet `box`.
    template <class F>
    void Query(const b2AABB& box, F fn);
    template <class F>
    void QueryRay(Vec2 from, Vec2 to, F fn);
    // The same for a probe: through the probe grid when `box` is small. The
    // candidates may differ from Query's (a superset of what overlaps), not
    // the colliders the exact test then accepts.
    template <class F>
    void QueryProbe(const b2AABB& box, F fn);
    // Every collider whose shape overlaps the probe `probe` (Overlaps), with
    // a fixture on an enabled body, by creation serial; call after Sync().
    // The answer of an earlier identical probe is kept while nothing that
    // probe could have found changed. Null when the probe is too big for
    // the probe grid (then use QueryProbe).
    const std::vector<Collider2DState*>* Overlapping(const Shape2D& probe) {
        MemoEntry& e = memo_[HashOf(probe) & (kMemoSize - 1)];
        // A body switched or changed kind may have changed any answer; any
        // other change (a collider that went away included) touches the
        // watch of an answer whose probe it was or is in. A probe is watched
        // from its second time on: most probes of moving things are never
        // made again, and watching them costs more than asking once more.
        const bool again = e.used && std::memcmp(&e.probe, &probe, sizeof probe) == 0;
        if (again && e.watched && e.version >= reshapedAt_ && !grid_.Changed(e.watch, state_)) return &e.found;
        return OverlappingNow(probe, probe.Bounds(), e, again);
    }
    // A watch on areaVersion(box): changed once that would give another value
    // (or a little more often).
    Physics2D::AreaWatch Watch(const b2AABB& box) {
        Sync();
        const ProbeGrid::WatchHandle h = grid_.Watch(box, state_);
        return {h.index, h.generation, reshapedAt_};
    }
    bool Changed(const Physics2D::AreaWatch& w) {
        Sync();
        return ChangedNow(w);
    }
    // The same, for a holder that keeps the state version it last saw.
    // Asked by every resting thing in every frame: with nothing to sync it
    // calls nothing, so it needs no stack frame of its own.
    bool Changed(const Physics2D::AreaWatch& w, uint64_t& seen) {
        if (SyncDue()) [[unlikely]]
            return ChangedAfterSync(w, seen);
        return ChangedSynced(w, seen);
    }
    bool ChangedSynced(const Physics2D::AreaWatch& w, uint64_t& seen) {
        if (state_ == seen) return false;
        if (ChangedNow(w)) return true;
        seen = state_;
        return false;
    }
    [[gnu::noinline]] bool ChangedAfterSync(const Physics2D::AreaWatch& w, uint64_t& seen) {
        SyncNow();
        return ChangedSynced(w, seen);
    }
    void Unwatch(Physics2D::AreaWatch& w) {
        ProbeGrid::WatchHandle h{w.index, w.generation};
        grid_.Unwatch(h);
        w = {};
    }
    // Like stateVersion(), for what probes inside `box` can find.
    uint64_t areaVersion(const b2AABB& box) {
        Sync();
        return std::max(reshapedAt_, grid_.Latest(box, state_));
    }
    const std::vector<Collider2DState*>& active() const { return active_; }

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 g);
    // Refiles every collider in the probe grid: every kept answer and
    // every area watch changes.
    void SetProbeGridOrigin(Vec2 origin);

    // System.
    void FixedStep(float dt) override;
    void AfterLateUpdate() override;
    void Reset() override;

    // Trigger areas: compares overlaps now with the last check.
    void CheckTriggers();

 private:
    World2D();
    [[gnu::cold, gnu::noinline]] static World2D& Make();
    // A watch's answer with the world already up to date.
    bool ChangedNow(const Physics2D::AreaWatch& w) const {
        return w.unsettled != reshapedAt_ || grid_.Changed({w.index, w.generation}, state_);
    }
    // Empties the probe grid, starting its cells at `origin`: every kept
    // answer and every area watch ends.
    void ClearGrid(Vec2 origin);
    void Create();
    void SyncNow();
    // Everything is up to date with these counters (see Sync()).
    void SyncedAt(uint64_t clock, uint64_t structure, uint64_t writes) {
        syncedClock_ = clock;
        syncedStructure_ = structure;
        syncedWrites_ = writes;
        syncedSum_ = clock + structure + writes;
    }
    struct MemoEntry;
    // `keep`: watch the answer, for identical probes to come.
    const std::vector<Collider2DState*>* OverlappingNow(const Shape2D& probe, const b2AABB& box, MemoEntry& e,
                                                        bool keep);
    // The probe's eight words, two at a time: three multiplications side by
    // side, then a final mix.
    static size_t HashOf(const Shape2D& p) {
        static_assert(sizeof(Shape2D) == 32, "no padding: probes are compared with memcmp");
        uint64_t w[4];
        std::memcpy(w, &p, sizeof w);
        uint64_t x =
            w[0] * 0x9e3779b97f4a7c15ull + w[1] * 0xc2b2ae3d27d4eb4full + (w[2] ^ w[3]) * 0x165667b19e3779f9ull;
        x ^= x >> 29;
        x *= 0xbf58476d1ce4e5b9ull;
        return static_cast<size_t>(x ^ (x >> 32));
    }
    void SyncBody(Body2D& b, bool moved);
    void SyncCollider(Collider2DState& s);
    void Rehome();
    void RebuildFixture(Collider2DState& s);
    void DropFixture(Collider2DState& s);
    void UpdateMass(Body2D& b);
    Body2D* CarrierOf(Object* o) const;
    void WriteBack();
    void CheckContacts();
    void LeaveAll(Collider2D* c);
    // Gives Box2D the places of the static bodies moved since the last call,
    // in the order they moved.
    void FlushBodies() {
        if (!staleBodies_.empty()) FlushStaleBodies();
    }
    void FlushStaleBodies();
    std::vector<Collider2DState*> staleBodies_;

    std::unique_ptr<b2World> world_;
    Vec2 gravity_{0, -9.81f};
    std::unordered_map<const Collider2D*, std::unique_ptr<Collider2DState>> colliders_;
    BodyMap<Rigidbody2D, Body2D> bodies_;
    std::vector<Collider2DState*> active_;  // by creation serial
    std::vector<Body2D*> activeBodies_;
    bool rehome_ = false;
    PairTracker<Collider2D> triggers_, contacts_;
    bool checking_ = false;
    // What the last full sync saw; see Sync().
    uint64_t syncedClock_ = ~0ull, syncedStructure_ = ~0ull;
    long fieldsFrame_ = -1;          // frame of the last comparison of body settings
    uint64_t syncedWrites_ = ~0ull;  // FieldWrites() at the last sync
    // ChangeSum() when the last sync left everything up to date; never
    // equal to it while a re-homing waits.
    uint64_t syncedSum_ = ~0ull;
    World* core_ = &World::Get();  // the objects' world, read by every sync check
    std::vector<Collider2DState*> movedScratch_;
    uint64_t state_ = 0;
    uint64_t triggersCheckedAt_ = ~0ull;  // state_ at the last trigger check
    uint64_t triggersHierarchy_ = ~0ull;  // World's hierarchy version then
    // The active colliders that are triggers, by creation serial; listed
    // again when the set may have changed.
    std::vector<Collider2DState*> triggerList_;
    uint64_t triggerSet_ = 0, triggerListAt_ = ~0ull;
    // Active colliders whose changedAt moved since the last trigger check,
    // each once: the check looks at these instead of every active one.
    std::vector<Collider2DState*> changedSinceCheck_;
    void ChangedNowAt(Collider2DState& s) {
        s.changedAt = ++state_;
        if (s.listed || !s.active) return;
        s.listed = true;
        changedSinceCheck_.push_back(&s);
    }
    void Unlist(Collider2DState& s);
    void UnlistAll();
    // The pairs of the last check, and how often pairs were left since.
    std::vector<std::pair<Collider2D*, Collider2D*>> lastTriggerPairs_;
    // Lists of a trigger check, kept to reuse their memory.
    struct TriggerScratch {
        std::vector<Collider2DState*> changed;
        std::vector<std::pair<Collider2D*, Collider2D*>> now;
        std::vector<std::pair<const Collider2DState*, bool>> tested;
    } triggerScratch_;
    uint64_t triggersLeft_ = 0, lastTriggersLeft_ = ~0ull;
    // state_ when a collider last went away or a body's kind or simulation
    // changed: then no earlier trigger test is trusted.
    uint64_t unsettledAt_ = 0;
    // The same without colliders going away, which mark the grid where they
    // were: kept answers and area watches need only this.
    uint64_t reshapedAt_ = 0;
    ProbeGrid grid_;
    static inline World2D* instance_ = nullptr;
    struct MemoEntry {
        Shape2D probe;
        uint64_t version = 0;          // state_ when found
        bool used = false;             // `probe` and `found` hold an answer
        bool watched = false;          // and `watch` tells when it no longer holds
        ProbeGrid::WatchHandle watch;  // on the probe's box
        std::vector<Collider2DState*> found;
    };
    static constexpr size_t kMemoSize = 4096;  // a power of two
    MemoEntry memo_[kMemoSize];
};

template <class F>
void World2D::Query(const b2AABB& box, F fn) {
    FlushBodies();
    struct CB : b2QueryCallback {
        F* f;
        bool ReportFixture(b2Fixture* fx) override {
            (*f)(reinterpret_cast<Collider2DState*>(fx->GetUserData().pointer));
            return true;
        }
    } cb;
    cb.f = &fn;
    world_->QueryAABB(&cb, box);
}

template <class F>
void World2D::QueryProbe(const b2AABB& box, F fn) {
    // As in the tree: only colliders with a fixture on an enabled body.
    const bool small = grid_.Query(
        box, [](Collider2DState* s) -> ProbeGrid::Slot& { return s->slot; },
        [&](Collider2DState* s) {
            if (Queryable(*s)) fn(s);
        });
    if (!small) Query(box, fn);
}

template <class F>
void World2D::QueryRay(Vec2 from, Vec2 to, F fn) {
    FlushBodies();
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    struct CB {
        const b2BroadPhase* bp;
        F* f;
        float RayCastCallback(const b2RayCastInput& in, int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            (*f)(reinterpret_cast<Collider2DState*>(proxy->fixture->GetUserData().pointer));
            return in.maxFraction;
        }
    } cb{&bp, &fn};
    b2RayCastInput in;
    in.p1.Set(from.x, from.y);
    in.p2.Set(to.x, to.y);
    in.maxFraction = 1;
    bp.RayCast(&cb, in);
}

}  // namespace engine::phys
