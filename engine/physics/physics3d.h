#pragma once
// 3D physics on Bullet: colliders, rigid bodies, a capsule character
// controller, ray casts and trigger areas.
#include <limits>
#include <vector>
#include "engine/core/camera.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/physics/physics2d.h"  // LayerMask

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
    ShapeField<Vec3> center;
    ShapeField<bool> isTrigger = false;
    Rigidbody* attachedRigidbody() const;
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool) override;
    void* impl = nullptr;
    uint64_t serial() const { return serial_; }

 private:
    uint64_t serial_ = 0;
};

class BoxCollider : public Collider {
 public:
    ShapeField<Vec3> size{Vec3{1, 1, 1}};
    void Visit(Inspector& v) override {
        FIELD(size);
        FIELD(center);
        FIELD(isTrigger);
    }
};
class SphereCollider : public Collider {
 public:
    ShapeField<float> radius = 0.5f;
    void Visit(Inspector& v) override {
        FIELD(radius);
        FIELD(center);
        FIELD(isTrigger);
    }
};
class CapsuleCollider : public Collider {
 public:
    ShapeField<float> radius = 0.5f;
    ShapeField<float> height = 2.0f;
    void Visit(Inspector& v) override {
        FIELD(radius);
        FIELD(height);
        FIELD(center);
        FIELD(isTrigger);
    }
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A rigid body may be added to and removed from an object at run time.
class Rigidbody : public Component {
 public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;
    bool freezeRotation = false;
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    void AddForce(Vec3 f, ForceMode mode = ForceMode::Force);
    void Visit(Inspector& v) override {
        FIELD(mass);
        FIELD(useGravity);
        FIELD(isKinematic);
    }
    void OnAttach() override;
    void OnDetach() override;
    void OnActiveChanged(bool) override;
    void* impl = nullptr;
};

// A capsule moved by Move(): it slides along solid colliders and stops at
// them; triggers it enters and leaves call OnTriggerEnter/Exit with the
// controller as the collider. It is itself a collider (always solid, always
// upright, `center` in the object's local space, scale ignored): rays and
// trigger areas find it, and rigid bodies collide with it as with a static
// collider. Move() does not push rigid bodies.
class CharacterController : public Collider {
 public:
    ShapeField<float> radius = 0.5f;
    ShapeField<float> height = 2.0f;
    // A grounded capsule moving down follows the ground this far below it
    // (down slopes and steps). It does not climb steps.
    float stepOffset = 0.3f;
    float slopeLimit = 45;
    float skinWidth = 0.02f;
    // True after a Move() whose downward part met a surface no steeper than
    // `slopeLimit` degrees. A move with no downward part is never grounded.
    bool isGrounded() const { return grounded_; }
    Vec3 velocity() const { return velocity_; }
    // Returns true when the move touched something.
    bool Move(Vec3 displacement);
    void Visit(Inspector& v) override {
        FIELD(radius);
        FIELD(height);
        FIELD(center);
        FIELD(grounded_);
    }

 private:
    bool grounded_ = false;
    Vec3 velocity_;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
    Object* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

struct Collision {
    Collider* collider = nullptr;  // the other collider
    Vec3 relativeVelocity;
    Object* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

namespace Physics {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Rays of unbounded length end this far away.
constexpr float kFarDistance = 10000;
Vec3 gravity();
void SetGravity(Vec3 g);
// Nearest hit (triggers included unless `hitTriggers` is false); equally near
// hits go to the collider created first. A collider that contains `origin` is
// not hit. Colliders are seen at their objects' current transforms.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity, LayerMask mask = kAllLayers,
             bool hitTriggers = true);
inline bool Raycast(const Ray& r, RaycastHit& hit, float maxDistance = kInfinity, LayerMask mask = kAllLayers) {
    return Raycast(r.origin, r.direction, hit, maxDistance, mask);
}
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                   LayerMask mask = kAllLayers);
// Colliders overlapping the sphere by more than a touch, in creation order.
std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask = kAllLayers);
}  // namespace Physics

}  // namespace engine
