/*
 * Runs 3D physics in two Bullet worlds fed from the same colliders: dynamics_ simulates rigid
 * bodies, static solids and controllers, while query_ also holds the triggers and answers sweeps,
 * rays and overlap tests. Sync() pulls object transforms and component fields in, marks bodies
 * dirty where a part or setting changed, and rebuilds those at its end. FixedStep() then steps,
 * writes the results back to the objects and turns contacts and overlaps into enter and exit
 * calls. The rising counter state_ ties it together: a change stamps a collider's changedAt or
 * unsettledAt_ with it, and later checks compare those stamps to reuse earlier answers.
 */
#include "engine/physics/world3d.h"
#include <algorithm>
#include <cmath>
#include "engine/core/log.h"
#include "engine/core/object_internal.h"
#include "engine/core/time.h"
#include "engine/physics/contact_calls.h"

namespace engine::phys {
namespace {

// Stored as Bullet's user index, so that CheckContacts() knows whether an object's user pointer is
// a Collider3DState or a Body3D before it casts.
enum UserKind { kColliderObject = 1, kBodyObject = 2 };

// Copies the fields that shape the collider, for SyncCollider() to compare with the last copy.
// Fields a kind does not use keep their defaults, so they cannot make two keys differ. The casts
// rely on s.kind having come from KindOf().
Collider3DKey KeyOf(const Collider3DState& s) {
    Collider3DKey k;
    const Collider* c = s.c;
    k.center = c->center;
    k.trigger = c->isTrigger;
    k.kind = s.kind;
    switch (s.kind) {
        case 0: k.size = static_cast<const BoxCollider*>(c)->size; break;
        case 1: k.radius = static_cast<const SphereCollider*>(c)->radius; break;
        case 2:
            k.radius = static_cast<const CapsuleCollider*>(c)->radius;
            k.height = static_cast<const CapsuleCollider*>(c)->height;
            break;
        case 3:
            k.radius = static_cast<const CharacterController*>(c)->radius;
            k.height = static_cast<const CharacterController*>(c)->height;
            // A controller does not act as a trigger area, whatever its isTrigger field says.
            k.trigger = false;
            break;
        default: break;
    }
    return k;
}

// Which kind of collider `c` is (see Collider3DKey::kind); -1 for none known.
int KindOf(const Collider* c) {
    if (dynamic_cast<const CharacterController*>(c)) return 3;
    if (dynamic_cast<const BoxCollider*>(c)) return 0;
    if (dynamic_cast<const SphereCollider*>(c)) return 1;
    if (dynamic_cast<const CapsuleCollider*>(c)) return 2;
    return -1;
}

// Turns local sizes into a world-space shape. Scale goes into the sizes because the Bullet
// transform holds rotation and position alone; its absolute value is taken so that a mirrored
// object has no negative extents.
Shape3D ShapeOf(const Object* o, const Collider3DKey& k) {
    Shape3D s;
    Vec3 sc = o->lossyScale();
    sc = {std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
    s.rotation = o->rotation();
    s.centre = o->TransformPoint(k.center);
    switch (k.kind) {
        case 0:
            s.kind = Shape3D::Box;
            // A size of (2, 1, 1) under a scale of (-3, 1, 1) gives half extents of (3, 0.5, 0.5).
            // The line below does for a negative size what the absolute scale does for mirroring.
            s.half = Vec3::Scale(k.size, sc) * 0.5f;
            s.half = {std::fabs(s.half.x), std::fabs(s.half.y), std::fabs(s.half.z)};
            break;
        case 1:
            s.kind = Shape3D::Sphere;
            // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5
            // under a scale of (1, 2, 3) becomes 1.5.
            s.radius = std::fabs(k.radius) * std::max({sc.x, sc.y, sc.z});
            break;
        case 2:
            s.kind = Shape3D::Capsule;
            s.radius = std::fabs(k.radius) * std::max(sc.x, sc.z);
            // The height includes both caps. Height 2 and radius 0.5 leave a half segment of 2 *
            // 0.5 - 0.5 = 0.5; a capsule lower than its own diameter is clamped to 0 and becomes a
            // sphere.
            s.halfSegment = std::max(0.0f, std::fabs(k.height) * sc.y * 0.5f - s.radius);
            break;
        default:  // the character controller: upright, unscaled
            s.kind = Shape3D::Capsule;
            s.rotation = Quat{};
            // TransformPoint() would bring the scale in, so the centre offset is turned by hand:
            // it follows the object's rotation although the capsule itself stays upright.
            s.centre = o->position() + o->rotation() * k.center;
            s.radius = std::fabs(k.radius);
            s.halfSegment = std::max(0.0f, std::fabs(k.height) * 0.5f - s.radius);
            break;
    }
    return s;
}

// True when no value is infinite or NaN. SyncCollider() keeps a shape that fails this out of both
// worlds, since such bounds would spoil the broad phase tree for other colliders too.
bool Finite(const Shape3D& s) {
    for (float v : {s.centre.x, s.centre.y, s.centre.z, s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w,
                    s.half.x, s.half.y, s.half.z, s.radius, s.halfSegment})
        if (!std::isfinite(v)) return false;
    return true;
}

btTransform TransformOf(const Object* o) { return btTransform(ToBt(o->rotation()), ToBt(o->position())); }

bool Finite(const btTransform& t) {
    const btVector3& p = t.getOrigin();
    btQuaternion q = t.getRotation();
    for (float v : {p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), q.w()})
        if (!std::isfinite(v)) return false;
    return true;
}

// Whether two placements agree to within rounding: less than 1e-5 units apart, and with rotations
// whose quaternion dot product is close to 1 or -1, since q and -q are the same rotation.
bool NearTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) < 1e-7f;
}

Collider3DState* StateOf(const Collider* c) { return static_cast<Collider3DState*>(c->impl); }

// The object of the rigid body carrying `c`, or null without one. The call helpers take it as a
// callback, so s->body must still be set when exit calls go out.
Object* BodyObject(const Collider* c) {
    Collider3DState* s = StateOf(c);
    return s && s->body ? s->body->obj : nullptr;
}

void TriggerCall(Collider* a, Collider* b, bool enter) {
    TriggerCalls(a, b, enter ? &Behaviour::OnTriggerEnter : &Behaviour::OnTriggerExit, BodyObject);
}

// Zero for a collider without a rigid body, or whose body has not been built in Bullet yet.
Vec3 VelocityOf(const Collider* c) {
    Collider3DState* s = StateOf(c);
    if (!s || !s->body || !s->body->body) return {};
    return FromBt(s->body->body->getLinearVelocity());
}

void CollisionCall(Collider* a, Collider* b, bool enter) {
    CollisionCalls(a, b, enter ? &Behaviour::OnCollisionEnter : &Behaviour::OnCollisionExit, BodyObject,
                   [](Collider* self, Collider* other) {
                       Collision col;
                       col.collider = other;
                       // The other's velocity as seen from self: falling at (0, -5, 0) onto a
                       // static floor gives (0, 5, 0).
                       col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
                       return col;
                   });
}

}  // namespace

World3D& World3D::Get() {
    static World3D w;
    return w;
}

World3D::World3D() { Create(); }
World3D::~World3D() { Destroy(); }

// Builds the parts before the worlds, because the worlds keep raw pointers to them. Destroy()
// takes them down the other way round.
void World3D::Create() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Contact tests create manifolds through their world's dispatcher. A separate one keeps those
    // out of dispatcher_, whose manifolds CheckContacts() reads as real contacts.
    queryDispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // The query world is not stepped and needs no list of overlapping pairs, so its broad phase
    // gets a cache that stores none and spares the upkeep on each move.
    nullPairs_ = std::make_unique<btNullPairCache>();
    queryBroadphase_ = std::make_unique<btDbvtBroadphase>(nullPairs_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    dynamics_->setGravity(ToBt(gravity_));
    query_ = std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(), config_.get());
}

void World3D::Destroy() {
    // Take every object out of its world before anything is freed.
    for (auto& [c, s] : colliders_) {
        // A null broadphase handle means the object is in no world, and Bullet must not be asked
        // to remove it.
        if (s->queryObj && s->queryObj->getBroadphaseHandle()) query_->removeCollisionObject(s->queryObj.get());
        if (s->staticObj && s->staticObj->getBroadphaseHandle()) dynamics_->removeCollisionObject(s->staticObj.get());
    }
    for (auto& [r, b] : bodies_)
        if (b->body && b->body->isInWorld()) dynamics_->removeRigidBody(b->body.get());
    // Both worlds go before the solver, broad phases and dispatchers they point to, and
    // queryBroadphase_ goes before nullPairs_, which it uses without owning.
    query_.reset();
    dynamics_.reset();
    colliders_.clear();
    bodies_.clear();
    retired_.clear();
    active_.clear();
    activeBodies_.clear();
    triggers_.Clear();
    contacts_.Clear();
    solver_.reset();
    queryBroadphase_.reset();
    nullPairs_.reset();
    broadphase_.reset();
    queryDispatcher_.reset();
    dispatcher_.reset();
    config_.reset();
}

void World3D::Reset() {
    Destroy();
    gravity_ = {0, -9.81f, 0};
    rehome_ = checking_ = false;
    syncedClock_ = syncedStructure_ = syncedWrites_ = ~0ull;
    fieldsFrame_ = -1;
    // state_ goes on rising across a reset, and unsettledAt_ moves with it, so QuietSince()
    // refuses answers remembered from before.
    unsettledAt_ = ++state_;
    triggersCheckedAt_ = ~0ull;
    Create();
}

// RebuildBody() gives bodies their own gravity and turns the world's off for them, so setting the
// world's is not enough: they are marked dirty to take the new value at the next Sync().
void World3D::SetGravity(Vec3 g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    for (auto* b : activeBodies_) b->dirty = true;
}

// ---- registry ------------------------------------------------------------------

void World3D::Attach(Collider* c) {
    auto s = std::make_unique<Collider3DState>();
    s->c = c;
    s->obj = c->gameObject();
    s->kind = KindOf(c);
    s->controller = s->kind == 3;
    // The raw pointer stays valid after the move below, which passes on ownership and leaves the
    // state where it is. StateOf() reads it without a map lookup.
    c->impl = s.get();
    colliders_[c] = std::move(s);
}

// Switching off comes first: it takes the Bullet objects out and sends the exit calls, which still
// read the state through c->impl.
void World3D::Detach(Collider* c) {
    SetActive(c, false);
    colliders_.erase(c);
    c->impl = nullptr;
}

Collider3DState* World3D::Find(const Collider* c) {
    auto it = colliders_.find(c);
    return it == colliders_.end() ? nullptr : it->second.get();
}

Body3D* World3D::Find(const Rigidbody* rb) { return FindBody(bodies_, rb); }

// An active collider answers with the carrier it was given at the last sync. An inactive one has
// none stored, so its carrier is looked up from the hierarchy; a controller has none in either
// case.
Rigidbody* World3D::BodyOf(const Collider* c) const {
    auto it = colliders_.find(c);
    if (it != colliders_.end() && it->second->active) return it->second->body ? it->second->body->rb : nullptr;
    if (dynamic_cast<const CharacterController*>(c) || !c->gameObject()) return nullptr;
    Body3D* b = CarrierOf(c->gameObject());
    return b ? b->rb : nullptr;
}

Body3D* World3D::CarrierOf(Object* o) const { return CarrierIn(bodies_, o); }

void World3D::SetActive(Collider* c, bool on) {
    Collider3DState* s = Find(c);
    if (!s || s->active == on) return;
    s->active = on;
    s->changedAt = ++state_;
    s->foundValid = false;
    // A collider that left is no longer in active_, so scans for a newer changedAt cannot notice
    // it. unsettledAt_ tells them to drop what they remember.
    if (!on) unsettledAt_ = state_;
    if (on) {
        // Keeps active_ sorted by creation serial, the order in which Near(), the trigger check
        // and a body's parts list colliders.
        auto pos = std::lower_bound(active_.begin(), active_.end(), s,
                                    [](auto* a, auto* b) { return a->c->serial() < b->c->serial(); });
        active_.insert(pos, s);
        // Controllers are never parts of a rigid body. Any other collider joins its carrier now,
        // and the dirty mark makes the next Sync() take it into the compound.
        s->body = s->controller ? nullptr : CarrierOf(s->obj);
        if (s->body) s->body->dirty = true;
        s->version = ~0ull;
        SyncCollider(*s);
        return;
    }
    active_.erase(std::remove(active_.begin(), active_.end(), s), active_.end());
    if (s->queryObj && s->queryObj->getBroadphaseHandle()) query_->removeCollisionObject(s->queryObj.get());
    s->queryObj.reset();
    RemoveStatic(*s);
    if (s->body) s->body->dirty = true;
    // The shape must not be freed yet, because the carrying body's compound still points to it
    // until RebuildBody() replaces that. Sync() empties retired_ after the rebuilds.
    if (s->btShape) retired_.push_back(std::move(s->btShape));
    LeaveAll(c);
    // Cleared after LeaveAll(), whose exit calls look up the body's object through this pointer.
    s->body = nullptr;
}

void World3D::Attach(Rigidbody* rb) { AddBody(bodies_, rb); }

void World3D::Detach(Rigidbody* rb) {
    SetActive(rb, false);
    bodies_.erase(rb);
    rb->impl = nullptr;
}

// Switches a body's simulation on or off. Finding new carriers is left to the next Sync() through
// rehome_, so switching several bodies costs one pass over the colliders.
void World3D::SetActive(Rigidbody* rb, bool on) {
    Body3D* b = Find(rb);
    if (!b || b->active == on) return;
    b->active = on;
    rehome_ = true;
    unsettledAt_ = ++state_;
    if (on) {
        b->dirty = true;
        b->version = ~0ull;
        activeBodies_.push_back(b);
        return;
    }
    activeBodies_.erase(std::remove(activeBodies_.begin(), activeBodies_.end(), b), activeBodies_.end());
    for (auto* s : active_)
        if (s->body == b) {
            s->body = nullptr;
            // If no other body takes the collider over, Rehome() sees null before and after and
            // skips it. Resetting the version here is what makes SyncCollider() give it a static
            // object.
            s->version = ~0ull;
        }
    // The body holds a raw pointer to its compound or placeholder, so it leaves the world and is
    // freed before them.
    if (b->body && b->body->isInWorld()) dynamics_->removeRigidBody(b->body.get());
    b->body.reset();
    b->compound.reset();
    b->placeholder.reset();
    b->parts.clear();
}

// ---- sync ------------------------------------------------------------------------

void World3D::Sync() {
    // The counters are read before the work and stored after it, so a change that came in between
    // would still be seen by the next sync.
    const uint64_t clock = Object::transformClock(), structure = World::Get().structureVersion();
    const uint64_t writes = detail::shapeFieldWrites;
    const long frame = Time::frameCount();
    // Taken before the flag is cleared below, so colliders that Rehome() moves to another body get
    // the full pass in this same sync.
    const bool all = rehome_ || structure != syncedStructure_;
    const bool moved = all || clock != syncedClock_;
    // Collider fields count their assignments, and are compared at the
    // first sync of every frame as well.
    const bool fields = all || writes != syncedWrites_ || frame != fieldsFrame_;
    if (!rehome_ && active_.empty() && activeBodies_.empty()) {
        // Nothing to bring up to date (a collider that comes is a change of
        // structure, and gets the full pass).
        syncedClock_ = clock;
        syncedStructure_ = structure;
        syncedWrites_ = writes;
        fieldsFrame_ = frame;
        retired_.clear();
        return;
    }
    if (rehome_) {
        rehome_ = false;
        Rehome();
    }
    for (auto* b : activeBodies_) SyncBody(*b, moved);
    if (all) {
        for (auto* s : active_) SyncCollider(*s, true);
    } else if (moved || fields) {
        // Only the colliders on moved objects can have moved.
        std::vector<Collider3DState*>& list = movedScratch_;
        list.clear();
        if (moved)
            World::Get().ForEachMovedSince(syncedClock_, [&](Object* o) {
                // An object may carry several colliders, and the active ones all go on the list.
                // The moved flag lets the pass over all of active_ further down tell them from
                // those that stayed.
                for (auto& comp : o->components())
                    if (auto* col = As<Collider>(comp.get()))
                        if (auto* s = static_cast<Collider3DState*>(col->impl); s && s->active) {
                            s->moved = true;
                            list.push_back(s);
                        }
            }, /*watchedOnly=*/true);
        if (fields) {
            for (auto* s : active_) SyncCollider(*s, s->moved);
        } else {
            // Puts the moved colliders in creation order, as in active_, so the order in which
            // state_ is handed out does not depend on the order objects moved in.
            std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->c->serial() < b->c->serial(); });
            for (auto* s : list) SyncCollider(*s, true);
        }
        for (auto* s : list) s->moved = false;
    }
    syncedClock_ = clock;
    syncedStructure_ = structure;
    syncedWrites_ = writes;
    fieldsFrame_ = frame;
    // Comes last because the steps above just mark bodies dirty: a body with five changed
    // colliders is rebuilt once, from their new shapes and places.
    for (auto* b : activeBodies_)
        if (b->dirty) RebuildBody(*b);
    retired_.clear();
}

// Gives colliders the body that now carries them. Old and new carrier are both marked dirty, one
// to drop the part and one to take it in, and the reset version makes SyncCollider() work out the
// static object and place in the body afresh.
void World3D::Rehome() {
    for (auto* s : active_) {
        if (s->controller) continue;
        Body3D* want = CarrierOf(s->obj);
        if (want == s->body) continue;
        if (s->body) s->body->dirty = true;
        if (want) want->dirty = true;
        s->body = want;
        s->version = ~0ull;
    }
}

// Compares the public fields with the copies last used, then moves the Bullet body if its object
// was moved from outside. WriteBack() stores the version it leaves behind, so the simulation's own
// motion is not taken for such a move.
void World3D::SyncBody(Body3D& b, bool moved) {
    Rigidbody* rb = b.rb;
    if (rb->mass != b.mass || rb->isKinematic != b.kinematic || rb->useGravity != b.useGravity ||
        rb->freezeRotation != b.freezeRotation || rb->drag != b.drag) {
        b.mass = rb->mass;
        b.kinematic = rb->isKinematic;
        b.useGravity = rb->useGravity;
        b.freezeRotation = rb->freezeRotation;
        b.drag = rb->drag;
        b.dirty = true;
    }
    // Not built yet: RebuildBody() will start it from the object's transform at that time.
    if (!b.body) return;
    uint64_t v = moved ? b.obj->transformVersion() : b.version;
    if (v != b.version) {
        // Stored before the check below, so a bad position is reported once per move rather than
        // at each sync.
        b.version = v;
        btTransform t = TransformOf(b.obj);
        if (!Finite(t)) {
            LogWarningf("Physics: rigid body on \"{}\" moved to a position that is not a number; left where it was",
                        b.obj->name);
            return;
        }
        b.body->setWorldTransform(t);
        // A kinematic body keeps its old interpolation transform, because Bullet derives its
        // velocity from the difference between the two at the next step. A dynamic body gets both,
        // so the jump does not count as motion.
        if (!b.kinematic) b.body->setInterpolationWorldTransform(t);
        b.body->activate(true);
    }
}

void World3D::RemoveStatic(Collider3DState& s) {
    if (!s.staticObj) return;
    if (s.staticObj->getBroadphaseHandle()) dynamics_->removeCollisionObject(s.staticObj.get());
    s.staticObj.reset();
}

// Puts a fresh collision object into the dynamics world for a solid collider without a rigid body.
// It borrows s.btShape, so it has to be replaced whenever that shape is.
void World3D::PlaceStatic(Collider3DState& s) {
    RemoveStatic(s);
    s.staticObj = std::make_unique<btCollisionObject>();
    s.staticObj->setCollisionShape(s.btShape.get());
    s.staticObj->setWorldTransform(s.shape.Transform());
    s.staticObj->setUserPointer(&s);
    s.staticObj->setUserIndex(kColliderObject);
    s.staticObj->setFriction(0.6f);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s.controller) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    s.staticObj->setCollisionFlags(flags);
    // The mask leaves out the static group, so pairs among static colliders and controllers are
    // not even formed.
    dynamics_->addCollisionObject(s.staticObj.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

// Brings one collider's shape, query object and static object up to date. With `moved` false the
// transform version is not read, and just a changed key or an absent query object leads to work.
void World3D::SyncCollider(Collider3DState& s, bool moved) {
    if (s.kind < 0) return;  // a collider class this world has no shape for
    Collider3DKey key = KeyOf(s);
    uint64_t v = moved ? s.obj->transformVersion() : s.version;
    // A collider without a query object, be it new or kept out for bad numbers, goes on past this
    // line even if nothing changed, which is how it comes back once its numbers are finite.
    if (v == s.version && key == s.key && s.queryObj) return;
    s.changedAt = ++state_;
    bool keyChanged = !(key == s.key);
    s.version = v;
    s.key = key;
    Shape3D shape = ShapeOf(s.obj, key);
    if (!Finite(shape)) {
        // Kept out of Bullet; found again once sane.
        if (!s.badLogged)
            LogWarningf("Physics: collider on \"{}\" has a size or position that is not a number; ignored",
                        s.obj->name);
        s.badLogged = true;
        if (s.queryObj && s.queryObj->getBroadphaseHandle()) query_->removeCollisionObject(s.queryObj.get());
        s.queryObj.reset();
        RemoveStatic(s);
        if (s.body) s.body->dirty = true;
        if (s.btShape) retired_.push_back(std::move(s.btShape));
        return;
    }
    s.badLogged = false;
    // Has to be worked out before s.shape is overwritten. A changed scale leaves the key alone but
    // fails SameSize(), while a plain move passes and takes the cheaper path that keeps the Bullet
    // shape.
    bool resized = !s.btShape || !s.queryObj || keyChanged || !shape.SameSize(s.shape);
    s.shape = shape;
    btTransform t = shape.Transform();
    if (resized) {
        if (s.btShape) retired_.push_back(std::move(s.btShape));
        s.btShape = shape.MakeBulletShape();
        // Taken out and added again because Bullet does not accept an object that is already in
        // the world; adding also computes its bounds for the new shape.
        if (s.queryObj && s.queryObj->getBroadphaseHandle()) query_->removeCollisionObject(s.queryObj.get());
        if (!s.queryObj) s.queryObj = std::make_unique<btCollisionObject>();
        s.queryObj->setCollisionShape(s.btShape.get());
        s.queryObj->setWorldTransform(t);
        s.queryObj->setUserPointer(&s);
        s.queryObj->setUserIndex(kColliderObject);
        query_->addCollisionObject(s.queryObj.get());
    } else {
        s.queryObj->setWorldTransform(t);
        // FixedStep() steps the dynamics world alone, so the query world's bounds would stay at
        // the old place without this.
        query_->updateSingleAabb(s.queryObj.get());
    }
    // Triggers stay in the query world, and a carried solid collides as a part of its body, so
    // neither gets a static object.
    bool wantStatic = s.solid() && !s.body;
    if (!wantStatic) {
        RemoveStatic(s);
    } else if (resized || !s.staticObj) {
        PlaceStatic(s);
    } else {
        s.staticObj->setWorldTransform(t);
        dynamics_->updateSingleAabb(s.staticObj.get());
    }
    if (s.body) {
        // The collider's place in the body's frame: unturned, a body at (1, 0, 0) and a collider
        // at (3, 0, 0) give (2, 0, 0). When both move together this stays the same up to rounding,
        // and NearTransform() spares the body a rebuild.
        btTransform inBody = TransformOf(s.body->obj).inverse() * t;
        if (resized || !NearTransform(inBody, s.inBody)) s.body->dirty = true;
        s.inBody = inBody;
    }
}

// Puts the body's shape, mass and settings together again from its solid colliders. An existing
// btRigidBody is kept and changed, so it does not lose its velocity.
void World3D::RebuildBody(Body3D& b) {
    b.dirty = false;
    b.parts.clear();
    // The order matters: parts[i] becomes child i of the compound, and CheckContacts() maps a
    // child index back to a collider through it.
    for (auto* s : active_)
        if (s->body == &b && s->solid() && s->btShape) b.parts.push_back(s);
    // Taken out for the change and added again at the end, because Bullet picks the collision
    // group on adding, and a kinematic body belongs to another than a dynamic one.
    if (b.body && b.body->isInWorld()) dynamics_->removeRigidBody(b.body.get());
    // Held until the function returns, since the body points to the old compound until it is given
    // the new shape.
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    btCollisionShape* shape;
    if (b.parts.empty()) {
        // A body without solid colliders still needs a shape for its inertia. It gets a small
        // sphere, and CF_NO_CONTACT_RESPONSE below keeps that from pushing anything.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
    } else {
        b.compound = std::make_unique<btCompoundShape>();
        for (auto* s : b.parts) b.compound->addChildShape(s->inBody, s->btShape.get());
        shape = b.compound.get();
    }
    // Mass 0 means immovable to Bullet, which suits a kinematic body. A dynamic one gets at least
    // 0.0001, so a mass field of 0 does not freeze it.
    float mass = b.kinematic ? 0.0f : std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        ci.m_startWorldTransform = TransformOf(b.obj);
        ci.m_friction = 0.6f;
        b.body = std::make_unique<btRigidBody>(ci);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyObject);
        // The body starts at this transform, so the next SyncBody() need not treat it as a move.
        b.version = b.obj->transformVersion();
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    // Both bits are cleared first, as the body may have been kinematic or without parts at its
    // last rebuild.
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.body->setCollisionFlags(flags);
    b.body->updateInertiaTensor();
    b.body->setDamping(std::clamp(b.drag, 0.0f, 1.0f), 0.05f);
    b.body->setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    // Without this flag addRigidBody() would overwrite the body's own gravity, set on the next
    // line, with the world's.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setGravity(b.useGravity && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    // The body never falls asleep, so it drops when a static collider under it is moved or
    // removed; Bullet would not wake it for that.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    dynamics_->addRigidBody(b.body.get());
    if (b.hasPendingVelocity) {
        b.hasPendingVelocity = false;
        b.body->setLinearVelocity(ToBt(b.pendingVelocity));
    }
}

// ---- stepping ------------------------------------------------------------------------

void World3D::FixedStep(float dt) {
    Sync();
    // Without a rigid body nothing moves and no pair needs a contact (static
    // and kinematic objects do not collide with each other).
    if (!activeBodies_.empty()) dynamics_->stepSimulation(dt, 0);
    WriteBack();
    CheckContacts();
    CheckTriggers();
}

// Catches overlaps that came or went through moves since the last fixed step; with state_
// unchanged it costs no more than the sync.
void World3D::AfterLateUpdate() { CheckTriggers(); }

// Copies simulated places to the objects. Kinematic bodies are skipped, as there the object leads
// and the body follows.
void World3D::WriteBack() {
    for (auto* b : activeBodies_) {
        if (!b->body || b->kinematic) continue;
        const btTransform& t = b->body->getWorldTransform();
        Object* o = b->obj;
        Vec3 p = FromBt(t.getOrigin());
        Quat q = FromBt(t.getRotation());
        // Position and rotation are written just when they differ, so a resting body does not
        // count as moved and set off syncs and trigger tests.
        if (!(p == o->position())) o->SetPosition(p);
        Quat cur = o->rotation();
        if (std::fabs(std::fabs(cur.x * q.x + cur.y * q.y + cur.z * q.z + cur.w * q.w) - 1) > 1e-7f) o->SetRotation(q);
        b->version = o->transformVersion();
    }
}

namespace {
// An object without a broadphase proxy has no bounds to compare and counts as meeting, so that
// doubt leads to a fresh test.
bool BoundsMeet(const btCollisionObject* o, const btVector3& lo, const btVector3& hi) {
    const btBroadphaseProxy* p = o ? o->getBroadphaseHandle() : nullptr;
    return !p || TestAabbAgainstAabb2(p->m_aabbMin, p->m_aabbMax, lo, hi);
}
}  // namespace

// The other colliders whose bounds meet the box, in creation order. These are candidates rather
// than exact overlaps; QuietSince() takes the list back to tell whether an answer built on it
// still holds.
std::vector<const Collider3DState*> World3D::Near(const Collider3DState& self, const btVector3& lo,
                                                  const btVector3& hi) const {
    std::vector<const Collider3DState*> out;
    for (auto* s : active_)
        if (s != &self && s->queryObj && BoundsMeet(s->queryObj.get(), lo, hi)) out.push_back(s);
    return out;
}

// Whether nothing that could matter inside the box changed after state `since`. With `since` at
// 10, a collider changed at 12 breaks the quiet if it was in `near`, as it may have left, or if
// its bounds meet the box now; changed far away, it does not.
bool World3D::QuietSince(uint64_t since, const Collider3DState& self, const btVector3& lo, const btVector3& hi,
                         const std::vector<const Collider3DState*>& near) const {
    if (unsettledAt_ > since || self.changedAt > since) return false;
    if (state_ == since) return true;
    for (auto* s : active_) {
        if (s->changedAt <= since || s == &self) continue;
        if (std::find(near.begin(), near.end(), s) != near.end()) return false;
        if (!s->queryObj || BoundsMeet(s->queryObj.get(), lo, hi)) return false;
    }
    return true;
}

// Moves the collider's shape from `from` along `dir` and reports the nearest solid in the way;
// `hit` is left alone when there is none. `dir` should have length 1, as the distance and the
// facing test both depend on it, and the collider must have its Bullet shape.
bool World3D::Sweep(const Collider3DState& s, Vec3 from, Vec3 dir, float length, SweepHit3D& hit) {
    struct CB : btCollisionWorld::ConvexResultCallback {
        const Collider3DState* self;
        btVector3 dir;
        SweepHit3D best;
        bool needsCollision(btBroadphaseProxy* p) const override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            auto* st = static_cast<Collider3DState*>(o->getUserPointer());
            if (!st || st == self || !st->solid()) return false;
            // Solids on the same object or on its children move along with it and must not block
            // it.
            return st->obj != self->obj && !st->obj->IsChildOf(self->obj);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Lets a shape touching a surface slide along it: on a floor with normal (0, 1, 0),
            // moving along (1, 0, 0) gives 0 and is ignored, while moving along (0, -1, 0) gives
            // -1 and counts.
            if (n.dot(dir) > -1e-3f) return m_closestHitFraction;  // moving away or along it
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                best.normal = FromBt(n.normalized());
                best.other = static_cast<Collider3DState*>(r.m_hitCollisionObject->getUserPointer());
            }
            return m_closestHitFraction;
        }
    } cb;
    cb.self = &s;
    cb.dir = ToBt(dir);
    auto* shape = static_cast<const btConvexShape*>(s.btShape.get());
    // The shape is swept unturned, which matches the upright capsule ShapeOf() makes for a
    // controller; `from` is the shape's centre.
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(from + dir * length));
    query_->convexSweepTest(shape, a, b, cb, 0);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    // The fraction is a share of the whole sweep: 0.25 of a length of 2 is a distance of 0.5.
    hit.distance = cb.m_closestHitFraction * length;
    return true;
}

// Offers `fn` the colliders whose bounds the segment may cross, triggers included and in no useful
// order. The caller has to do the exact test and pick the nearest.
void World3D::RayCandidates(Vec3 from, Vec3 to, const std::function<void(Collider3DState*)>& fn) {
    struct CB : btBroadphaseRayCallback {
        const std::function<void(Collider3DState*)>* fn;
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (auto* st = static_cast<Collider3DState*>(o->getUserPointer())) (*fn)(st);
            return true;
        }
    } cb;
    cb.fn = &fn;
    btVector3 a = ToBt(from), b = ToBt(to), d = (b - a).normalized();
    for (int i = 0; i < 3; ++i) {
        // The tree's ray test reads the inverse direction, signs and length from the callback, so
        // they must be filled in here. An axis the ray does not move along gets a huge number in
        // place of a division by zero.
        cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
    }
    // The segment's length: from the origin to (3, 0, 4) the direction is (0.6, 0, 0.8), and the
    // product is 1.8 + 3.2 = 5.
    cb.m_lambda_max = d.dot(b - a);
    queryBroadphase_->rayTest(a, b, cb);
}

namespace {
// Gathers what overlaps a probe, in two modes: without `self` it accepts any collider, as
// Overlapping() wants; with it, CheckTriggers() leaves out the trigger's own relatives.
struct OverlapCB : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    const Collider3DState* self = nullptr;  // a trigger looking for what is inside it
    std::vector<Collider3DState*> found;
    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* st = static_cast<Collider3DState*>(static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer());
        if (!st || st == self) return false;
        if (!self) return true;
        // The test for a body is needed because two colliders without one both have null there and
        // may still trigger each other.
        if (st->obj == self->obj || (self->body && st->body == self->body)) return false;
        return !st->obj->IsChildOf(self->obj) && !self->obj->IsChildOf(st->obj);  // parts of one thing
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A negative distance is penetration depth, and it must exceed the tolerance: shapes that
        // merely touch do not overlap.
        if (cp.getDistance() >= -kTouchTolerance3D) return 0;
        // Bullet may hand the pair over in either order, so the one that is not the probe is
        // picked.
        const btCollisionObject* o =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* st = static_cast<Collider3DState*>(o->getUserPointer());
        // One pair can report several points in a row; comparing with the last entry drops those
        // cheaply.
        if (found.empty() || found.back() != st) found.push_back(st);
        return 0;
    }
};

void SortUnique(std::vector<Collider3DState*>& v) {
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->c->serial() < b->c->serial(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

// The probe need not be in the world, as contactTest() works out its bounds itself. Colliders are
// tested where the last sync left them.
std::vector<Collider3DState*> World3D::Overlapping(btCollisionObject& probe) {
    OverlapCB cb;
    cb.probe = &probe;
    query_->contactTest(&probe, cb);
    SortUnique(cb.found);
    return cb.found;
}

// ---- contacts and trigger areas ------------------------------------------------------

void World3D::LeaveAll(Collider* c) {
    triggers_.Remove(c, [](Collider* a, Collider* b) { TriggerCall(a, b, false); });
    contacts_.Remove(c, [](Collider* a, Collider* b) { CollisionCall(a, b, false); });
}

void World3D::CheckContacts() {
    auto colliderOf = [](const btCollisionObject* o, int index) -> Collider* {
        if (o->getUserIndex() == kColliderObject) return static_cast<Collider3DState*>(o->getUserPointer())->c;
        if (o->getUserIndex() != kBodyObject) return nullptr;
        auto* b = static_cast<Body3D*>(o->getUserPointer());
        if (b->parts.empty()) return nullptr;
        // For a compound, Bullet gives the child index, so 2 means the third part; -1 or an index
        // out of range falls back to the first.
        return b->parts[index >= 0 && index < static_cast<int>(b->parts.size()) ? index : 0]->c;
    };
    // The pairs are gathered in full before contacts_.Update() runs game code, which may switch
    // colliders off and so change the manifolds and parts being read here.
    std::vector<std::pair<Collider*, Collider*>> now;
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Manifolds also keep points whose surfaces are slightly apart; a gap of up to 0.01
            // still counts as contact, which keeps a resting pair from flickering between enter
            // and exit.
            if (p.getDistance() > 0.01f) continue;
            Collider* a = colliderOf(m->getBody0(), p.m_index0);
            Collider* b = colliderOf(m->getBody1(), p.m_index1);
            if (a && b && a != b) now.emplace_back(a, b);
            // One near point is enough, so a manifold adds one pair at most.
            break;
        }
    }
    contacts_.Update(
        now, [](Collider* a, Collider* b) { CollisionCall(a, b, true); },
        [](Collider* a, Collider* b) { CollisionCall(a, b, false); });
}

void World3D::CheckTriggers() {
    // Enter and exit calls run game code that may lead back here. The inner call does nothing, and
    // the next check picks up what changed.
    if (checking_) return;
    Sync();
    if (state_ == triggersCheckedAt_) return;  // nothing changed: the same pairs, no calls
    checking_ = true;
    // A trigger keeps its finds while it did not change and no changed
    // collider was inside it before or has bounds meeting its bounds now
    // (the broad phase would not offer it any other).
    const uint64_t last = triggersCheckedAt_;
    // False at the first check, after a reset, and once a collider was switched off or a body
    // switched either way since the last check; then every trigger is tested afresh.
    const bool settled = last != ~0ull && unsettledAt_ <= last;
    std::vector<Collider3DState*> changed;
    if (settled)
        for (auto* s : active_)
            if (s->changedAt > last) changed.push_back(s);
    auto boundsMeet = [](const btCollisionObject* a, const btCollisionObject* b) {
        const btBroadphaseProxy* pa = a->getBroadphaseHandle();
        const btBroadphaseProxy* pb = b->getBroadphaseHandle();
        if (!pa || !pb) return true;
        return TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax);
    };
    std::vector<std::pair<Collider*, Collider*>> now;
    for (auto* t : active_) {
        if (!t->key.trigger || !t->queryObj) {
            // Forgets the old finds, so a collider that becomes a trigger again later starts with
            // a fresh test.
            t->foundValid = false;
            continue;
        }
        bool keep = settled && t->foundValid && t->changedAt <= last;
        for (size_t i = 0; keep && i < changed.size(); ++i) {
            Collider3DState* o = changed[i];
            if (o == t) continue;
            // A changed collider that was inside may have left, and one outside whose bounds meet
            // the trigger's may have entered; either calls for a new test.
            if (std::find(t->found.begin(), t->found.end(), o) != t->found.end()) keep = false;
            else if (o->queryObj && boundsMeet(t->queryObj.get(), o->queryObj.get())) keep = false;
        }
        if (!keep) {
            OverlapCB cb;
            cb.probe = t->queryObj.get();
            cb.self = t;
            query_->contactTest(t->queryObj.get(), cb);
            t->found = std::move(cb.found);
            t->foundValid = true;
        }
        for (auto* o : t->found) now.emplace_back(t->c, o->c);
    }
    // Set before the calls go out: whatever game code changes in them raises state_ above this
    // value, so the next check does not return early.
    triggersCheckedAt_ = state_;
    triggers_.Update(
        now, [](Collider* a, Collider* b) { TriggerCall(a, b, true); },
        [](Collider* a, Collider* b) { TriggerCall(a, b, false); });
    checking_ = false;
}

}  // namespace engine::phys
