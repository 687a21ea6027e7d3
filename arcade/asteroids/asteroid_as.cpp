/*
 * Moves the rock along its own down axis first and tests the new height second, so it goes in the
 * frame that carries it past the limit; without a main camera it stays.
 */
#include "arcade/asteroids/asteroid_as.h"
#include "engine/core/camera.h"
#include "engine/core/time.h"

namespace asteroids {

using namespace engine;

void AsteroidAS::Update() {
    Object* o = gameObject();
    o->Translate(o->rotation() * Vec3{0, -speed * Time::deltaTime(), 0});
    if (BelowView()) Destroy(o);
}

bool AsteroidAS::BelowView() const {
    if (removeBelowView <= 0) return false;
    Camera* cam = Camera::main();
    if (!cam) return false;
    float bottom = cam->ViewportToWorldPoint({0.5f, 0, 0}).y;
    return gameObject()->position().y < bottom - removeBelowView;
}

}  // namespace asteroids
