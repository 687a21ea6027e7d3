// Collider and Rigidbody: the component side, handing over to World3D.
#include "engine/physics/world3d.h"

namespace engine {
namespace {
uint64_t g_collider3dSerial = 0;
}

using phys::FromBt;
using phys::ToBt;
using phys::World3D;

// A collider follows its object's moves: the world's walks of moved objects
// look for it.
void Collider::OnAttach() {
    serial_ = ++g_collider3dSerial;
    World::Get().WatchMoves(gameObject(), +1);
    World3D::Get().Attach(this);
}
void Collider::OnDetach() {
    World3D::Get().Detach(this);
    World::Get().WatchMoves(gameObject(), -1);
}
void Collider::OnActiveChanged(bool on) { World3D::Get().SetActive(this, on); }
Rigidbody* Collider::attachedRigidbody() const { return World3D::Get().BodyOf(this); }

void Rigidbody::OnAttach() { World3D::Get().Attach(this); }
void Rigidbody::OnDetach() { World3D::Get().Detach(this); }
void Rigidbody::OnActiveChanged(bool on) { World3D::Get().SetActive(this, on); }

namespace {
// The body, brought up to date (it is built lazily after the component is added).
phys::Body3D* Ready(const Rigidbody* rb) {
    World3D& w = World3D::Get();
    w.Sync();
    return w.Find(rb);
}
}  // namespace

Vec3 Rigidbody::velocity() const {
    phys::Body3D* b = Ready(this);
    if (!b) return {};
    if (b->body) return FromBt(b->body->getLinearVelocity());
    return b->hasPendingVelocity ? b->pendingVelocity : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
    phys::Body3D* b = Ready(this);
    if (!b) return;
    if (b->body) {
        b->body->setLinearVelocity(ToBt(v));
        b->body->activate(true);
    } else {
        b->pendingVelocity = v;
        b->hasPendingVelocity = true;
    }
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    phys::Body3D* b = Ready(this);
    if (!b) return;
    float m = std::max(mass, 1e-4f);
    if (!b->body) {
        // Inactive: only velocity changes can wait for the body.
        if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
            b->pendingVelocity += mode == ForceMode::Impulse ? f / m : f;
            b->hasPendingVelocity = true;
        }
        return;
    }
    if (isKinematic) return;
    btRigidBody* body = b->body.get();
    body->activate(true);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(ToBt(f)); break;
        case ForceMode::Acceleration: body->applyCentralForce(ToBt(f * m)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(ToBt(f)); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + ToBt(f)); break;
    }
}

}  // namespace engine
