// Collider2D and Rigidbody2D: the component side, handing over to World2D.
#include "engine/physics/world2d.h"

namespace engine {
namespace {
uint64_t g_collider2dSerial = 0;
}

using phys::World2D;

// A collider follows its object's moves: the world's walks of moved objects
// look for it.
void Collider2D::OnAttach() {
    serial_ = ++g_collider2dSerial;
    World::Get().WatchMoves(gameObject(), +1);
    World2D::Get().Attach(this);
}
void Collider2D::OnDetach() {
    World2D::Get().Detach(this);
    World::Get().WatchMoves(gameObject(), -1);
}
void Collider2D::OnActiveChanged(bool on) { World2D::Get().SetActive(this, on); }
Rigidbody2D* Collider2D::attachedRigidbody() const { return World2D::Get().BodyOf(this); }

void Rigidbody2D::OnAttach() { World2D::Get().Attach(this); }
void Rigidbody2D::OnDetach() { World2D::Get().Detach(this); }
void Rigidbody2D::OnActiveChanged(bool on) { World2D::Get().SetActive(this, on); }

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) pendingImpulse += f;
    else pendingForce += f;
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (auto* b = World2D::Get().Find(this)) {
        b->hasMove = true;
        b->movePosition = p;
    }
}

}  // namespace engine
