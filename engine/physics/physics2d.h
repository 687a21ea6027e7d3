#pragma once
// 2D physics on Box2D: colliders, rigid bodies, queries and trigger areas.
//
// Queries read the colliders at their objects' current transforms: an object
// moved earlier in the frame is found at its new place. A collider of an
// object destroyed this frame is found until the frame's end; one of an
// inactive object or a disabled collider is never found. When several
// colliders match, the single-result queries return the one created first.
// Shapes count as overlapping only when they overlap by more than
// Physics2D::kTouchTolerance: colliders that merely touch are not found.
// Every query sees trigger colliders too. docs/physics.md has the full rules.
#include <cstdint>
#include <limits>
#include <vector>
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/physics/shape_field.h"

namespace engine {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

class Rigidbody2D;

class Collider2D : public Component {
 public:
    ShapeField<Vec2> offset;
    ShapeField<bool> isTrigger = false;
    Rigidbody2D* attachedRigidbody() const;
    // Engine side.
    uint64_t serial() const { return serial_; }
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool) override;
    void* impl = nullptr;

 private:
    uint64_t serial_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
    ShapeField<Vec2> size{Vec2{1, 1}};
    void Visit(Inspector& v) override {
        FIELD(size);
        FIELD(offset);
        FIELD(isTrigger);
    }
};

class CircleCollider2D : public Collider2D {
 public:
    ShapeField<float> radius = 0.5f;
    void Visit(Inspector& v) override {
        FIELD(radius);
        FIELD(offset);
        FIELD(isTrigger);
    }
};

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
    BodyType2D bodyType = BodyType2D::Dynamic;
    Vec2 velocity;
    float angularVelocity = 0;
    float gravityScale = 1;
    float mass = 1;
    float drag = 0;
    bool freezeRotation = false;
    bool simulated = true;
    void AddForce(Vec2 f, ForceMode2D mode = ForceMode2D::Force);
    void MovePosition(Vec2 p);
    void Visit(Inspector& v) override {
        FIELD(bodyType);
        FIELD(velocity);
        FIELD(gravityScale);
        FIELD(mass);
    }
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool) override;
    void* impl = nullptr;
    Vec2 pendingForce, pendingImpulse;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
    Object* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Vec2 relativeVelocity;
    Object* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

namespace Physics2D {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Overlap depth below which two shapes count as merely touching.
constexpr float kTouchTolerance = 1e-4f;
Vec2 gravity();
void SetGravity(Vec2 g);
// Changes whenever a query could answer differently: a collider moved,
// resized, added, removed, switched, re-layered or re-parented (a layer or
// one part of a collider's size or offset assigned alone included). Code
// that repeats the same probes every frame can skip them while this and its
// own inputs stay the same.
uint64_t StateVersion();
// The same for overlap probes inside the box `centre` ± `size` / 2 alone: it
// changes whenever such a probe could find another set of colliders (one of
// them moved, resized, came, went, was switched, re-layered or re-parented),
// not when something happened elsewhere. Whether a probe accepts a collider
// it finds can also hang on the collider's object: its components and
// children are not counted.
uint64_t AreaVersion(Vec2 centre, Vec2 size);
// A watch on the same: AreaChanged(w) is false while AreaVersion(centre,
// size) would still give what it gave when the watch began (it may turn
// true a little more often, never less), and costs nothing to ask. A new
// watch from the same holder should replace its last one (Unwatch).
struct AreaWatch {
    uint32_t index = UINT32_MAX, generation = 0;
    uint64_t unsettled = 0;
};
AreaWatch WatchArea(Vec2 centre, Vec2 size);
bool AreaChanged(const AreaWatch& w);
// The same for a holder that also keeps the StateVersion() it last saw in
// `seen`: while that stands still, so does every area. Brings `seen` up to
// date when the area is as it was.
bool AreaChanged(const AreaWatch& w, uint64_t& seen);
void Unwatch(AreaWatch& w);
// Where the cells of the grid that narrows small probes begin. A layout
// whose colliders sit half a cell off the grid's lines (centres on whole
// numbers) files each in one cell instead of two or four with an origin
// of one half. Changes no answer, only the work; a reset puts it back at 0.
void SetProbeGridOrigin(Vec2 origin);
// `ignore`: colliders on this object (and its children) are never reported,
// so a probe does not find the object that runs it.
Collider2D* OverlapBox(Vec2 centre, Vec2 size, float angleDeg, LayerMask mask = kAllLayers,
                       const Object* ignore = nullptr);
std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angleDeg, LayerMask mask = kAllLayers,
                                       const Object* ignore = nullptr);
Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask = kAllLayers, const Object* ignore = nullptr);
std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, LayerMask mask = kAllLayers,
                                          const Object* ignore = nullptr);
Collider2D* OverlapPoint(Vec2 p, LayerMask mask = kAllLayers, const Object* ignore = nullptr);
// A ray of length 0 (or with a zero direction) finds the collider under
// `origin`. A ray that starts inside a collider hits it at distance 0.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask mask = kAllLayers,
                     const Object* ignore = nullptr);
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     LayerMask mask = kAllLayers);
}  // namespace Physics2D

}  // namespace engine
