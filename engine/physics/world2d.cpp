/*
 * Mirrors 2D colliders and rigid bodies into a Box2D world and reports contacts and trigger
 * overlaps back to the game objects. A sync compares version counters and saved copies of the
 * component fields with the current ones and pushes just the differences; a fixed step then runs
 * Box2D, writes poses and velocities back and sends the enter and exit calls. A collider without a
 * rigid body above it sits on a static body of its own, otherwise its fixture belongs to the rigid
 * body. Trigger overlaps are tested on the engine's own shapes with a probe grid, not taken from
 * Box2D contacts. The counter state_ ties this together: cached results stay valid while nothing
 * relevant was marked after they were made.
 */
#include "engine/physics/world2d.h"
#include <algorithm>
#include <cmath>
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/contact_calls.h"

namespace engine::phys {
namespace {

constexpr float kMinFixtureExtent = 0.5f * b2_linearSlop;  // Box2D needs some area

float AngleZ(const Object* o) { return Turn::AngleOf(o->rotation()); }

Collider2DKey KeyOf(const Collider2DState& s) {
    Collider2DKey k;
    k.offset[0] = s.c->offset.x;
    k.offset[1] = s.c->offset.y;
    k.trigger = s.c->isTrigger;
    if (s.box) {
        k.size[0] = s.box->size.x;
        k.size[1] = s.box->size.y;
    } else {
        // A collider that is neither box nor circle ends up as a circle of radius 0.
        k.kind = 1;
        k.radius = s.circle ? s.circle->radius.value() : 0.0f;
    }
    return k;
}

bool Finite(const Shape2D& s) {
    return std::isfinite(s.centre.x) && std::isfinite(s.centre.y) && std::isfinite(s.axis.x) &&
           std::isfinite(s.axis.y) && std::isfinite(s.half.x) && std::isfinite(s.half.y) && std::isfinite(s.radius);
}

// The same bits as in the key (as the key itself compares).
inline bool SameBits(const Vec2& v, const float (&k)[2]) {
    static_assert(sizeof(Vec2) == sizeof k);
    // Comparing bits makes an unchanged NaN equal to itself, so a bad value does not look like a
    // new change at each sync.
    return std::memcmp(&v, k, sizeof k) == 0;
}

// The collider's own fields and its object's layer are as last synced.
inline bool FieldsCurrent(const Collider2DState& s) {
    // A missing fixture counts as out of date, so a collider kept out of Box2D for a bad position
    // or size is tried again at later syncs.
    if (!s.fixture || s.obj->layer != s.layer) return false;
    const Collider2D* c = s.c;
    const Collider2DKey& k = s.key;
    if (!SameBits(c->offset, k.offset) || uint32_t(c->isTrigger) != k.trigger) return false;
    if (s.box) return SameBits(s.box->size, k.size);
    return s.circle && std::memcmp(&s.circle->radius, &k.radius, sizeof k.radius) == 0;
}

// Nothing to do for this collider: the common case of every query, kept cheap.
inline bool Current(const Collider2DState& s) { return s.obj->transformVersion() == s.version && FieldsCurrent(s); }

// `s` seen from a frame at `p` turned by `a` radians (of cosine `c` and sine `sn`).
Shape2D ToFrame(const Shape2D& s, Vec2 p, float c, float sn) {
    // This is the inverse rotation. For a quarter turn c = 0 and sn = 1, so the world vector (0,
    // 1) becomes (1, 0) in the frame. Sizes do not depend on the frame and are copied as they are.
    auto inv = [&](Vec2 v) { return Vec2{c * v.x + sn * v.y, -sn * v.x + c * v.y}; };
    Shape2D l = s;
    l.centre = inv(s.centre - p);
    l.axis = inv(s.axis);
    return l;
}
Shape2D ToFrame(const Shape2D& s, Vec2 p, float a) { return ToFrame(s, p, std::cos(a), std::sin(a)); }

bool Near(const Shape2D& a, const Shape2D& b) {
    // The tolerance absorbs rounding: a shape that moved together with its body comes out almost
    // the same in the body's frame, and its fixture can stay.
    auto n = [](Vec2 x, Vec2 y) { return std::fabs(x.x - y.x) < 1e-6f && std::fabs(x.y - y.y) < 1e-6f; };
    return a.kind == b.kind && n(a.centre, b.centre) && n(a.axis, b.axis) && n(a.half, b.half) &&
           std::fabs(a.radius - b.radius) < 1e-6f;
}

b2BodyType TypeOf(BodyType2D t) {
    switch (t) {
        case BodyType2D::Dynamic: return b2_dynamicBody;
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: break;
    }
    return b2_staticBody;
}

Vec2 VelocityOf(const Collider2DState* s) {
    if (!s->fixture) return {};
    b2Vec2 v = s->fixture->GetBody()->GetLinearVelocity();
    return {v.x, v.y};
}

}  // namespace

World2D::World2D() { Create(); }

World2D& World2D::Make() {
    static World2D w;
    instance_ = &w;
    return w;
}

void World2D::Create() { world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y)); }

void World2D::SetGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

// ---- registry ------------------------------------------------------------------

void World2D::Attach(Collider2D* c) {
    // colliders_ owns the state through a pointer, so its address stays fixed while raw copies of
    // it sit in impl, active_, the grid and the fixture's user data.
    auto s = std::make_unique<Collider2DState>();
    s->c = c;
    s->box = dynamic_cast<BoxCollider2D*>(c);
    s->circle = dynamic_cast<CircleCollider2D*>(c);
    s->obj = c->gameObject();
    c->impl = s.get();
    colliders_[c] = std::move(s);
}

void World2D::Detach(Collider2D* c) {
    // Switching off first takes the state out of the lists and the grid that hold raw pointers to
    // it; erasing it before that would leave them dangling.
    SetActive(c, false);
    colliders_.erase(c);
    c->impl = nullptr;
}

void World2D::SetActive(Collider2D* c, bool on) {
    auto it = colliders_.find(c);
    if (it == colliders_.end() || it->second->active == on) return;
    Collider2DState& s = *it->second;
    s.active = on;
    ++triggerSet_;
    ChangedNowAt(s);
    s.testedValid = false;
    // Tests cached by other triggers may still point at this collider, so the next trigger check
    // must not reuse them.
    if (!on) unsettledAt_ = state_;
    if (on) {
        // active_ stays sorted by creation, which makes the order of syncing and of the calls
        // repeatable.
        auto pos = std::lower_bound(active_.begin(), active_.end(), &s, ByCreation);
        active_.insert(pos, &s);
        s.body = CarrierOf(s.obj);
        // No transform has been synced under this value, so SyncCollider cannot take its early
        // return.
        s.version = ~0ull;
        SyncCollider(s);
        return;
    }
    active_.erase(std::remove(active_.begin(), active_.end(), &s), active_.end());
    Unlist(s);
    if (s.bodyStale) {
        staleBodies_.erase(std::remove(staleBodies_.begin(), staleBodies_.end(), &s), staleBodies_.end());
        s.bodyStale = false;
    }
    grid_.Mark(s.slot, state_);
    grid_.Remove(&s, s.slot);
    // The fixture goes before the body that holds it, since DestroyBody would free it and leave
    // s.fixture dangling. s.body is still set here, so a rigid body that loses the fixture gets
    // its mass worked out again.
    DropFixture(s);
    if (s.ownBody) world_->DestroyBody(s.ownBody);
    s.ownBody = nullptr;
    LeaveAll(c);  // still knows its body, so the body's object hears the exits too
    s.body = nullptr;
}

void World2D::Attach(Rigidbody2D* rb) { AddBody(bodies_, rb); }

void World2D::Detach(Rigidbody2D* rb) {
    // Must come before the erase: it clears the pointers to this body held by active colliders and
    // activeBodies_.
    SetActive(rb, false);
    bodies_.erase(rb);
    rb->impl = nullptr;
}

void World2D::SetActive(Rigidbody2D* rb, bool on) {
    Body2D* b = Find(rb);
    if (!b || b->active == on) return;
    FlushBodies();  // simulated from now: every static body where it belongs
    b->active = on;
    // The carrier of any active collider may now be another body, so the next sync looks it up
    // again for each of them.
    rehome_ = true;
    syncedSum_ = ~0ull;
    // Colliders on the same body do not trigger each other, so a change of bodies can alter which
    // pairs count even where no shape moved.
    unsettledAt_ = reshapedAt_ = ++state_;
    if (on) {
        b2BodyDef def;
        def.type = TypeOf(rb->bodyType);
        Vec3 p = b->obj->position();
        def.position.Set(p.x, p.y);
        def.angle = AngleZ(b->obj);
        b->body = world_->CreateBody(&def);
        // The saved copies start out different from the component where a push is needed. The
        // version forces the transform across, and zero velocities match the new Box2D body, so a
        // velocity already set on the component is sent at the next sync.
        b->version = ~0ull;
        b->velocity = {};
        b->angularVelocity = 0;
        b->type = rb->bodyType;
        b->mass = -1;  // applied at the next sync
        activeBodies_.push_back(b);
        return;
    }
    activeBodies_.erase(std::remove(activeBodies_.begin(), activeBodies_.end(), b), activeBodies_.end());
    for (auto* s : active_)
        if (s->body == b) {
            // Fixtures are dropped while the Box2D body still exists, because DropFixture asks it
            // for its mass. The colliders then stay without a body until Rehome finds them a new
            // carrier.
            DropFixture(*s);
            s->body = nullptr;
        }
    world_->DestroyBody(b->body);
    b->body = nullptr;
}

Body2D* World2D::Find(const Rigidbody2D* rb) { return FindBody(bodies_, rb); }

Rigidbody2D* World2D::BodyOf(const Collider2D* c) const {
    auto it = colliders_.find(c);
    // An active collider uses the body found at the last sync; an inactive one has no current
    // link, so the hierarchy is searched.
    if (it != colliders_.end() && it->second->active) return it->second->body ? it->second->body->rb : nullptr;
    Body2D* b = c->gameObject() ? CarrierOf(c->gameObject()) : nullptr;
    return b ? b->rb : nullptr;
}

Body2D* World2D::CarrierOf(Object* o) const { return CarrierIn(bodies_, o); }

// ---- sync ------------------------------------------------------------------------

void World2D::SyncNow() {
    // The counters are read before any work and these same values are recorded at the end, so a
    // change made during the sync still shows as a difference next time. Three paths follow,
    // cheapest first: fields only, moved objects, and a full pass.
    const uint64_t clock = Object::transformClock(), structure = World::Get().hierarchyVersion();
    const long frame = Time::frameCount();
    const uint64_t writes = FieldWrites();
    if (!rehome_ && clock == syncedClock_ && structure == syncedStructure_) {
        // No object moved and nothing changed: only the fields may differ.
        // Collider shape fields and layers count their assignments; body
        // settings are compared once a frame.
        const bool bodies = frame != fieldsFrame_ && !activeBodies_.empty();
        const bool fields = writes != syncedWrites_;
        SyncedAt(clock, structure, writes);
        if (!bodies && !fields) return;
        fieldsFrame_ = frame;
        if (bodies)
            for (auto* b : activeBodies_) SyncBody(*b, false);
        if (fields)
            for (auto* s : active_)
                if (!FieldsCurrent(*s)) SyncCollider(*s);
        return;
    }
    if (!rehome_ && structure == syncedStructure_) {
        // Only objects moved: visit the colliders on them, in creation
        // order, and compare the fields of the others when they may differ.
        const bool fields = writes != syncedWrites_;
        for (auto* b : activeBodies_) SyncBody(*b, true);
        std::vector<Collider2DState*>& moved = movedScratch_;
        moved.clear();
        World::Get().ForEachMovedSince(syncedClock_, [&](Object* o) {
            // An object can carry several colliders, and a collider that is not attached here has
            // a null impl.
            for (auto& comp : o->components())
                if (auto* col = As<Collider2D>(comp.get()))
                    if (auto* s = static_cast<Collider2DState*>(col->impl); s && s->active) {
                        s->moved = true;
                        moved.push_back(s);
                    }
        }, /*watchedOnly=*/true);
        if (fields) {
            for (auto* s : active_) {
                // The flag saves a version lookup on colliders whose objects did not move; for
                // those a comparison of the fields is enough.
                if (s->moved ? !Current(*s) : !FieldsCurrent(*s)) SyncCollider(*s);
                s->moved = false;
            }
        } else {
            // Moved objects arrive in no promised order; sorting gives the same order as a pass
            // over active_.
            if (moved.size() > 1) std::sort(moved.begin(), moved.end(), ByCreation);
            for (auto* s : moved) {
                // Clearing the flag as it goes means a collider listed twice is handled once.
                if (s->moved && !Current(*s)) SyncCollider(*s);
                s->moved = false;
            }
        }
        SyncedAt(clock, structure, writes);
        fieldsFrame_ = frame;
        return;
    }
    if (structure != syncedStructure_) ++state_;
    if (rehome_) {
        // Bodies are settled before the colliders below, because SyncCollider places a fixture
        // relative to s.body.
        rehome_ = false;
        Rehome();
    }
    for (auto* b : activeBodies_) SyncBody(*b, true);
    for (auto* s : active_)
        if (!Current(*s)) SyncCollider(*s);
    SyncedAt(clock, structure, writes);
    fieldsFrame_ = frame;
}

void World2D::Rehome() {
    for (auto* s : active_) {
        Body2D* want = CarrierOf(s->obj);
        // A collider with the right carrier but no fixture goes on, so that it is built again too.
        if (want == s->body && s->fixture) continue;
        // Dropped while s->body still names the old carrier, so that the old body's mass is
        // corrected.
        DropFixture(*s);
        s->body = want;
        s->version = ~0ull;
    }
}

void World2D::SyncBody(Body2D& b, bool moved) {
    Rigidbody2D* rb = b.rb;
    b2Body* body = b.body;
    // The fields in b are what Box2D was last told. Each setting is compared with its copy and
    // passed on just when they differ, which spares Box2D needless resets and wake-ups.
    if (rb->bodyType != b.type) {
        unsettledAt_ = reshapedAt_ = ++state_;
        b.type = rb->bodyType;
        body->SetType(TypeOf(b.type));
        // Box2D recomputes mass data when the type changes. -1 differs from any sensible mass, so
        // the mass check further down puts the wanted mass back.
        b.mass = -1;
    }
    if (rb->gravityScale != b.gravityScale) body->SetGravityScale(b.gravityScale = rb->gravityScale);
    if (rb->drag != b.drag) body->SetLinearDamping(b.drag = std::max(0.0f, rb->drag));
    if (rb->freezeRotation != b.freezeRotation) body->SetFixedRotation(b.freezeRotation = rb->freezeRotation);
    if (rb->simulated != b.simulated) {
        unsettledAt_ = reshapedAt_ = ++state_;
        body->SetEnabled(b.simulated = rb->simulated);
    }
    if (rb->mass != b.mass) UpdateMass(b);
    // With moved false the saved version stands in for the current one, and the transform block is
    // skipped.
    uint64_t v = moved ? b.obj->transformVersion() : b.version;
    if (v != b.version) {
        ++state_;
        // Stored before the check for finite values, so a bad position is warned about once per
        // move and not at each sync.
        b.version = v;
        Vec3 p = b.obj->position();
        float a = AngleZ(b.obj);
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a)) body->SetTransform(b2Vec2(p.x, p.y), a);
        else
            LogWarningf("Physics2D: rigid body on \"{}\" moved to a position that is not a number; left where it was",
                        b.obj->name);
    }
    // WriteBack sets the component and the copy to the same value, so a difference here means
    // something else assigned the velocity since.
    if (!(rb->velocity == b.velocity)) {
        b.velocity = rb->velocity;
        if (std::isfinite(b.velocity.x) && std::isfinite(b.velocity.y))
            body->SetLinearVelocity(b2Vec2(b.velocity.x, b.velocity.y));
    }
    if (rb->angularVelocity != b.angularVelocity) {
        b.angularVelocity = rb->angularVelocity;
        // The component holds degrees per second and Box2D radians per second: 180 becomes about
        // 3.14.
        if (std::isfinite(b.angularVelocity)) body->SetAngularVelocity(b.angularVelocity * kDeg2Rad);
    }
}

// Brings one collider up to date: works out its world shape, files it in the probe grid, places
// its static body if it has one, and rebuilds the fixture only if its fields or its shape relative
// to the body changed.
void World2D::SyncCollider(Collider2DState& s) {
    Collider2DKey key = KeyOf(s);
    uint64_t v = s.obj->transformVersion();
    if (v == s.version && key == s.key && s.fixture && s.layer == s.obj->layer) return;
    if (key.trigger != s.key.trigger) ++triggerSet_;
    ChangedNowAt(s);
    // The old slot and bounds are kept because both the place left and the place entered must be
    // marked as changed in the grid.
    const ProbeGrid::Slot wasSlot = s.slot;  // where it was
    const b2AABB wasBounds = s.bounds;
    s.layer = s.obj->layer;
    // Decided before s.key is overwritten, or the old and new keys would always match.
    bool rebuild = !(key == s.key) || !s.fixture;
    s.version = v;
    s.key = key;
    // One walk up the hierarchy for each part of the transform; the angle
    // is worked out again only when the rotation changed.
    const Vec3 scale = s.obj->lossyScale();
    const Vec3 pos = s.obj->position();
    const Quat rot = s.obj->rotation();
    if (std::memcmp(&rot, &s.turn.rotation, sizeof rot) != 0) s.turn = Turn::Of(rot);
    // The offset is scaled first and rotated after. With scale 2, offset (1, 0) and a quarter
    // turn, the centre lies at (0, 2) from the object.
    const Vec3 offset = Vec3::Scale(scale, Vec3(s.c->offset, 0));
    const Vec2 centre = (pos + rot * offset).xy();
    const float angle = s.turn.angle;
    if (key.kind == 0) {
        // A mirrored object has negative scale but still needs positive extents: size 2 at scale
        // -3 gives a half extent of 3.
        Vec2 half{key.size[0] * 0.5f * std::fabs(scale.x), key.size[1] * 0.5f * std::fabs(scale.y)};
        s.shape = Shape2D::MakeBox(centre, half, angle);
    } else {
        // A circle cannot be stretched, so the larger scale decides: radius 0.5 at scale (2, -3)
        // gives 1.5.
        s.shape = Shape2D::MakeCircle(centre, key.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    }
    s.bounds = s.shape.Bounds();
    Vec2 fp;
    float fa;
    // The fixture is expressed in the frame of whichever object the Box2D body follows: the rigid
    // body's object when that is another one, otherwise the collider's own.
    if (s.body && s.body->obj != s.obj) {
        fp = s.body->obj->position().xy();
        fa = AngleZ(s.body->obj);
    } else {
        fp = pos.xy();
        fa = angle;
    }
    if (!Finite(s.shape) || !std::isfinite(fp.x) || !std::isfinite(fp.y) || !std::isfinite(fa)) {
        // Kept out of Box2D (it would corrupt the broad phase); found again once sane.
        grid_.Mark(wasSlot, state_, &wasBounds);
        // One warning for each bad spell; the flag is cleared when the values are finite again.
        if (!s.badLogged)
            LogWarningf("Physics2D: collider on \"{}\" has a size or position that is not a number; ignored",
                        s.obj->name);
        s.badLogged = true;
        DropFixture(s);
        return;
    }
    s.badLogged = false;
    grid_.Put(&s, s.slot, s.bounds);
    // A move within the same cells needs a single mark covering both bounds; otherwise the old and
    // new cells are marked apart.
    if (ProbeGrid::SameCells(wasSlot, s.slot)) {
        grid_.Mark(s.slot, state_, &wasBounds, &s.bounds);
    } else {
        grid_.Mark(wasSlot, state_, &wasBounds);
        grid_.Mark(s.slot, state_, &s.bounds);
    }
    if (!s.body && s.ownBody) {
        if (activeBodies_.empty()) {
            // Nothing is simulated: Box2D hears of it when it is asked.
            s.bodyPos.Set(fp.x, fp.y);
            s.bodyAngle = fa;
            // Queued once, however often it moves; later moves just overwrite the pose to be
            // applied.
            if (!s.bodyStale) staleBodies_.push_back(&s);
            s.bodyStale = true;
        } else {
            s.ownBody->SetTransform(b2Vec2(fp.x, fp.y), fa);
        }
    }
    // When the frame has the collider's own angle, the sine and cosine saved with the turn are
    // reused.
    Shape2D local = fa == angle ? ToFrame(s.shape, fp, s.turn.cos, s.turn.sin) : ToFrame(s.shape, fp, fa);
    // A static collider that moves, or a collider carried along by its body, keeps the same local
    // shape, and only the Box2D body is moved. A child shifted relative to its rigid body gets a
    // new fixture.
    if (rebuild || !Near(local, s.local)) {
        s.local = local;
        RebuildFixture(s);
    }
}

void World2D::Unlist(Collider2DState& s) {
    if (!s.listed) return;
    s.listed = false;
    // listed must be true exactly while s is in the list: erasing at end() is undefined, so a flag
    // without an entry would break here.
    changedSinceCheck_.erase(std::find(changedSinceCheck_.begin(), changedSinceCheck_.end(), &s));
}

void World2D::UnlistAll() {
    for (Collider2DState* s : changedSinceCheck_) s->listed = false;
    changedSinceCheck_.clear();
}

void World2D::FlushStaleBodies() {
    for (Collider2DState* s : staleBodies_) {
        // The static body may have been destroyed since queuing, when the collider passed to a
        // rigid body; the flag is cleared either way.
        if (s->bodyStale && s->ownBody) s->ownBody->SetTransform(s->bodyPos, s->bodyAngle);
        s->bodyStale = false;
    }
    staleBodies_.clear();
}

void World2D::DropFixture(Collider2DState& s) {
    if (!s.fixture) return;
    b2Body* body = s.fixture->GetBody();
    body->DestroyFixture(s.fixture);
    s.fixture = nullptr;
    // Box2D recomputes the mass from the remaining fixtures, so the component's mass has to be
    // applied again. A collider's own static body needs none of this.
    if (s.body && s.body->body == body) UpdateMass(*s.body);
}

void World2D::RebuildFixture(Collider2DState& s) {
    DropFixture(s);
    b2Body* target;
    if (s.body) {
        // The fixture now lives on the rigid body, so the static body has no use left. Its fixture
        // was already dropped above.
        if (s.ownBody) world_->DestroyBody(s.ownBody);
        s.ownBody = nullptr;
        target = s.body->body;
    } else {
        if (!s.ownBody) {
            // The new body starts at the object's pose, the same frame in which SyncCollider
            // expressed s.local when there is no rigid body.
            b2BodyDef def;
            def.type = b2_staticBody;
            Vec2 p = s.obj->position().xy();
            def.position.Set(p.x, p.y);
            def.angle = AngleZ(s.obj);
            s.ownBody = world_->CreateBody(&def);
        }
        target = s.ownBody;
    }
    b2PolygonShape poly;
    b2CircleShape circle;
    b2FixtureDef fd;
    const Shape2D& l = s.local;
    if (l.kind == Shape2D::Box) {
        // Only the fixture is widened; s.shape keeps the true size, and that is what trigger tests
        // use.
        poly.SetAsBox(std::max(l.half.x, kMinFixtureExtent), std::max(l.half.y, kMinFixtureExtent),
                      b2Vec2(l.centre.x, l.centre.y), l.angle());
        fd.shape = &poly;
    } else {
        circle.m_p.Set(l.centre.x, l.centre.y);
        circle.m_radius = std::max(l.radius, kMinFixtureExtent);
        fd.shape = &circle;
    }
    fd.isSensor = s.key.trigger;
    // Density 1 makes Box2D derive mass and inertia from area alone; UpdateMass then scales them
    // to the component's mass.
    fd.density = 1;
    fd.friction = 0.4f;
    // CheckContacts gets from a fixture back to its collider through this pointer, so the state
    // must outlive the fixture.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    s.fixture = target->CreateFixture(&fd);
    if (s.body) UpdateMass(*s.body);
}

void World2D::UpdateMass(Body2D& b) {
    // Recorded even for bodies that are not dynamic, so that SyncBody does not call again at each
    // sync.
    b.mass = b.rb->mass;
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float want = std::max(b.mass, 1e-4f);
    if (md.mass > 0) {
        // Inertia grows in step with mass when the shape stays the same. Fixtures of area 2 give
        // mass 2; for a wanted mass of 6 the inertia is tripled.
        md.I *= want / md.mass;
        md.mass = want;
    } else {
        md.mass = want;
        md.I = 0;
    }
    b.body->SetMassData(&md);
}

// ---- stepping ------------------------------------------------------------------------

void World2D::FixedStep(float dt) {
    // Runs before moves and forces are applied, so changes made by scripts are in Box2D first and
    // a requested move wins over the object's transform.
    Sync();
    for (auto* b : activeBodies_) {
        Rigidbody2D* rb = b->rb;
        if (b->hasMove) {
            b->hasMove = false;
            b->body->SetTransform(b2Vec2(b->movePosition.x, b->movePosition.y), b->body->GetAngle());
        }
        if (rb->pendingForce.SqrLength() > 0)
            b->body->ApplyForceToCenter(b2Vec2(rb->pendingForce.x, rb->pendingForce.y), true);
        if (rb->pendingImpulse.SqrLength() > 0)
            b->body->ApplyLinearImpulseToCenter(b2Vec2(rb->pendingImpulse.x, rb->pendingImpulse.y), true);
        // Forces and impulses are used up by one step; whatever is added later counts for the next
        // one.
        rb->pendingForce = {};
        rb->pendingImpulse = {};
    }
    // Without a rigid body every Box2D body is static: a step would move
    // nothing and make no contact.
    if (!activeBodies_.empty()) {
        FlushBodies();
        world_->Step(dt, 8, 3);
    }
    // Poses go back to the objects before any calls, so handlers see the positions after the step.
    WriteBack();
    CheckContacts();
    CheckTriggers();
}

// Catches objects moved since the last fixed step; it costs little when nothing changed.
void World2D::AfterLateUpdate() { CheckTriggers(); }

void World2D::WriteBack() {
    for (auto* b : activeBodies_) {
        b2Body* body = b->body;
        // Box2D does not move these, so the object's transform remains the master.
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Object* o = b->obj;
        b2Vec2 p = body->GetPosition();
        Vec3 cur = o->position();
        // Box2D knows nothing of z, so the object's depth is carried over.
        if (p.x != cur.x || p.y != cur.y) o->SetPosition({p.x, p.y, cur.z});
        float a = body->GetAngle();
        // Box2D's angle keeps growing past a full turn, while the object's does not. The remainder
        // folds the difference into half a turn either way, so 2 * kPi against 0 counts as no
        // change.
        if (std::fabs(std::remainder(a - AngleZ(o), 2 * kPi)) > 1e-6f)
            o->SetRotation(Quat::AngleAxis(a * kRad2Deg, {0, 0, 1}));
        b2Vec2 v = body->GetLinearVelocity();
        b->rb->velocity = b->velocity = {v.x, v.y};
        b->rb->angularVelocity = b->angularVelocity = body->GetAngularVelocity() * kRad2Deg;
        // Read after the writes above, so the next SyncBody does not mistake them for a move by a
        // script and send them back.
        b->version = o->transformVersion();
    }
}

// ---- contacts and trigger areas ------------------------------------------------------

namespace {

Collider2DState* StateOf(const Collider2D* c) { return static_cast<Collider2DState*>(c->impl); }

Object* BodyObject(const Collider2D* c) {
    Collider2DState* s = StateOf(c);
    return s && s->body ? s->body->obj : nullptr;
}

void TriggerCall(Collider2D* a, Collider2D* b, bool enter) {
    TriggerCalls(a, b, enter ? &Behaviour::OnTriggerEnter2D : &Behaviour::OnTriggerExit2D, BodyObject);
}

void CollisionCall(Collider2D* a, Collider2D* b, bool enter) {
    CollisionCalls(a, b, enter ? &Behaviour::OnCollisionEnter2D : &Behaviour::OnCollisionExit2D, BodyObject,
                   [](Collider2D* self, Collider2D* other) {
                       Collision2D col;
                       col.collider = other;
                       col.otherCollider = self;
                       // Velocity of the other collider as seen from self: 3 against 1 along x
                       // gives 2, and the call to the other side gets -2.
                       if (auto* so = StateOf(other), *ss = StateOf(self); so && ss)
                           col.relativeVelocity = VelocityOf(so) - VelocityOf(ss);
                       return col;
                   });
}

}  // namespace

void World2D::LeaveAll(Collider2D* c) {
    // Tells CheckTriggers that pairs were removed outside it. A collider switched off and on
    // between two checks may give the same pair list as before, yet it must get its enter calls
    // again.
    ++triggersLeft_;
    triggers_.Remove(c, [](Collider2D* a, Collider2D* b) { TriggerCall(a, b, false); });
    contacts_.Remove(c, [](Collider2D* a, Collider2D* b) { CollisionCall(a, b, false); });
}

void World2D::CheckContacts() {
    // Pairs are gathered first and handlers called afterwards, because a handler may switch off a
    // collider and so destroy contacts in the list being walked.
    std::vector<std::pair<Collider2D*, Collider2D*>> now;
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        b2Fixture *fa = k->GetFixtureA(), *fb = k->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        auto* sa = reinterpret_cast<Collider2DState*>(fa->GetUserData().pointer);
        auto* sb = reinterpret_cast<Collider2DState*>(fb->GetUserData().pointer);
        now.emplace_back(sa->c, sb->c);
    }
    contacts_.Update(
        now, [](Collider2D* a, Collider2D* b) { CollisionCall(a, b, true); },
        [](Collider2D* a, Collider2D* b) { CollisionCall(a, b, false); });
}

void World2D::CheckTriggers() {
    // A handler called from here may lead back into this method; the nested call must not disturb
    // the lists in use.
    if (checking_) return;
    // Nothing that decides which trigger pairs overlap has changed since the
    // last check: the same pairs overlap, and nothing enters or leaves.
    if (stateVersion() == triggersCheckedAt_) return;
    checking_ = true;
    // Exact tests of pairs in which neither shape changed since the last
    // check are taken from that check: the same shapes overlap the same way.
    // A trigger that did not change keeps its tests of the colliders that did
    // not change either, and only tests the ones that did: any pair that
    // overlaps has overlapping bounds, so looking at the changed colliders'
    // bounds finds every pair the broad phase would. A trigger around which
    // the probe grid saw no change keeps every pair it had: a collider that
    // overlapped it and changed was marked there.
    const uint64_t last = triggersCheckedAt_;
    // Cached tests may be used only if there was an earlier check and nothing since then upset the
    // pairs as a whole.
    const bool settled = last != ~0ull && unsettledAt_ <= last;
    const bool sameHierarchy = World::Get().hierarchyVersion() == triggersHierarchy_;
    std::vector<Collider2DState*>& changed = triggerScratch_.changed;
    changed.clear();
    bool changedListed = false;
    auto listChanged = [&] {
        // Built at most once per check, and only if some trigger cannot be answered by the grid
        // alone.
        if (changedListed) return;
        changedListed = true;
        if (!settled) return;
        // Every active collider that changed since the last check is
        // listed; in creation order, as in the list of active ones.
        for (auto* s : changedSinceCheck_)
            if (s->changedAt > last && Queryable(*s)) changed.push_back(s);
        std::sort(changed.begin(), changed.end(), ByCreation);
    };
    auto parts = [](const Collider2DState* t, const Collider2DState* o) {
        // A trigger ignores itself, colliders on its own object or rigid body, and those on its
        // ancestors or descendants.
        if (o == t || o->obj == t->obj || (t->body && o->body == t->body)) return true;
        return o->obj->IsChildOf(t->obj) || t->obj->IsChildOf(o->obj);  // parts of one thing
    };
    if (triggerListAt_ != triggerSet_) {
        triggerList_.clear();
        for (auto* s : active_)
            if (s->key.trigger) triggerList_.push_back(s);
        triggerListAt_ = triggerSet_;
    }
    std::vector<std::pair<Collider2D*, Collider2D*>>& now = triggerScratch_.now;
    now.clear();
    std::vector<std::pair<const Collider2DState*, bool>>& tested = triggerScratch_.tested;
    for (auto* t : triggerList_) {
        if (!t->key.trigger || !Queryable(*t)) {
            // Its saved tests would miss changes made while it cannot be queried, so it starts
            // afresh when it returns.
            t->testedValid = false;
            continue;
        }
        const bool reuse = settled && t->testedValid && t->changedAt <= last;
        // The hierarchy must be the same too: reparenting can change which colliders count as
        // parts of one thing without moving a shape.
        if (reuse && sameHierarchy && grid_.Latest(t->bounds, state_) <= last) {
            for (auto& e : t->tested)
                if (e.second) now.emplace_back(t->c, e.first->c);
            continue;
        }
        listChanged();
        // With more than 32 changed colliders a fresh probe replaces the walk over the changed
        // list for each trigger.
        const bool incremental = settled && changed.size() <= 32;
        tested.clear();
        if (reuse && incremental) {
            for (auto& e : t->tested) {
                // Pairs with a changed collider are dropped here and tested anew in the next loop,
                // so none appears twice.
                if (e.first->changedAt > last) continue;
                tested.push_back(e);
                if (e.second) now.emplace_back(t->c, e.first->c);
            }
            for (auto* o : changed) {
                if (!b2TestOverlap(t->bounds, o->bounds) || parts(t, o)) continue;
                bool hit = Overlaps(t->shape, o->shape);
                // Misses are kept as well as hits, so a near pair that does not overlap need not
                // be tested again either.
                tested.emplace_back(o, hit);
                if (hit) now.emplace_back(t->c, o->c);
            }
            t->tested.swap(tested);
            continue;
        }
        // The grid for a small trigger: the same pairs overlap (the exact test
        // decides), and static bodies need not reach Box2D for it.
        QueryProbe(t->bounds, [&](Collider2DState* o) {
            if (parts(t, o)) return;
            bool hit;
            auto known = reuse && o->changedAt <= last
                             ? std::find_if(t->tested.begin(), t->tested.end(), [o](auto& e) { return e.first == o; })
                             : t->tested.end();
            if (known != t->tested.end()) hit = known->second;
            else hit = Overlaps(t->shape, o->shape);
            tested.emplace_back(o, hit);
            if (hit) now.emplace_back(t->c, o->c);
        });
        t->tested.swap(tested);
        t->testedValid = true;
    }
    // Recorded before the handlers run, so changes they make count as new and are seen by the next
    // check.
    triggersCheckedAt_ = state_;
    UnlistAll();
    triggersHierarchy_ = World::Get().hierarchyVersion();
    // The same pairs as at the last check, and none left since: no calls.
    if (now != lastTriggerPairs_ || triggersLeft_ != lastTriggersLeft_) {
        // The pairs move to the member list first, which then serves both for the calls and for
        // comparison at the next check.
        lastTriggerPairs_.swap(now);
        triggers_.Update(
            lastTriggerPairs_, [](Collider2D* a, Collider2D* b) { TriggerCall(a, b, true); },
            [](Collider2D* a, Collider2D* b) { TriggerCall(a, b, false); });
        lastTriggersLeft_ = triggersLeft_;
    }
    checking_ = false;
}

void World2D::ClearGrid(Vec2 origin) {
    grid_.Clear();
    grid_.SetOrigin(origin.x, origin.y);
    // Remembered query results depend on grid watches, so they are dropped along with the grid.
    for (auto& e : memo_) {
        e.used = false;
        e.watch = {};  // the grid's watches all end with it
    }
}

void World2D::SetProbeGridOrigin(Vec2 origin) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || grid_.HasOrigin(origin.x, origin.y)) return;
    ClearGrid(origin);
    // As after a change of structure: nothing seen before is taken as it was.
    unsettledAt_ = reshapedAt_ = ++state_;
    for (Collider2DState* s : active_) {
        // Read before the slot is reset: only colliders that were in the grid are put back, and
        // one with bad bounds stays out.
        const bool filed = s->slot.filed;
        s->slot = {};
        if (filed) grid_.Put(s, s->slot, s->bounds);
        grid_.Mark(s->slot, state_);
    }
}

void World2D::Reset() {
    triggers_.Clear();
    contacts_.Clear();
    active_.clear();
    changedSinceCheck_.clear();
    activeBodies_.clear();
    colliders_.clear();
    bodies_.clear();
    ClearGrid({0, 0});
    rehome_ = false;
    checking_ = false;
    // Values no counter has reached, so the next sync takes the full path.
    syncedClock_ = syncedStructure_ = syncedSum_ = ~0ull;
    fieldsFrame_ = -1;
    ++state_;
    unsettledAt_ = reshapedAt_ = state_;  // area versions never go back to one seen before
    triggersCheckedAt_ = ~0ull;
    triggerList_.clear();
    staleBodies_.clear();
    ++triggerSet_;
    lastTriggerPairs_.clear();
    ++triggersLeft_;
    // Destroying the old world frees its bodies and fixtures in one go, which is why the states
    // above could be cleared without dropping their fixtures one by one.
    world_.reset();
    gravity_ = {0, -9.81f};
    Create();
}

}  // namespace engine::phys
