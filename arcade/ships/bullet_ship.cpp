/*
 * Moves a bullet each frame and destroys it when it leaves the view or touches another player's
 * ship.
 */
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/ships_body.h"
#include "engine/core/camera.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"

namespace ships {

using namespace engine;

void BulletShip::Update() {
    Object* o = gameObject();
    o->Translate(o->forward() * (speed * Time::deltaTime()));
    if (OutsideView()) Destroy(o);
}

bool BulletShip::OutsideView() const {
    if (!removeOutsideView) return false;
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec3 v = cam->WorldToViewportPoint(gameObject()->position());
    // The view spans 0 to 1, so this lets a bullet go 5% past an edge.
    const float m = 0.05f;
    return v.x < -m || v.x > 1 + m || v.y < -m || v.y > 1 + m;
}

void BulletShip::OnTriggerEnter2D(Collider2D* other) {
    Object* o = gameObject();
    // A bullet already marked for destruction may still touch something; without this test it
    // could deal its damage twice.
    if (o->destroyPending() || !other || !other->gameObject()) return;
    ShipsBody* ship = other->gameObject()->GetComponent<ShipsBody>();
    if (!ship || ship->number == playerNumber) return;
    ship->AddDamage(damage);
    Destroy(o);
}

}  // namespace ships
