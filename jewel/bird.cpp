/*
 * Turns a tap into upward velocity on the object's own rigid body and tilts the object by its
 * vertical speed.
 */
#include "jewel/bird.h"
#include <algorithm>
#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/physics/physics2d.h"

namespace jewel {

using namespace engine;

void Bird::Update() {
    auto* rb = GetComponent<Rigidbody2D>();
    if (!rb) return;
    Camera* cam = Camera::main();
    // Without a camera viewY is 0, so taps still count; above the view's top edge they don't.
    const float viewY = cam ? cam->WorldToViewportPoint(gameObject()->position()).y : 0;
    if (Input::GetMouseButtonDown(0) && !isDead && viewY <= 1) {
        rb->velocity = {rb->velocity.x, tapForce};
        // Turn from no rotation toward 90 degrees by at most the new vertical speed.
        gameObject()->SetRotation(Quat::AngleAxis(std::min(90.0f, rb->velocity.y), {0, 0, 1}));
        return;
    }
    // Falling tilts four degrees per unit of speed: -2 gives -8 degrees, and -22.5 or faster gives
    // -90.
    if (rb->velocity.y < -0.05f)
        gameObject()->SetRotation(Quat::AngleAxis(-std::min(90.0f, -4 * rb->velocity.y), {0, 0, 1}));
}

void Bird::Die() { isDead = true; }

void Bird::Visit(Inspector& v) {
    FIELD(tapForce);
    FIELD(isDead);
    OP(Die);
}

}  // namespace jewel
