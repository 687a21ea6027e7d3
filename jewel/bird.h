#pragma once
// The flying bird of the flappy-bird gem: a tap makes it flap up, and it tilts
// with its vertical speed. Its rigid body and collider sit on its own object.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace jewel {

class Bird : public engine::Behaviour {
 public:
    float tapForce = 5;
    bool isDead = false;

    void Update() override;
    void Die();
    void Visit(engine::Inspector& v) override;
};

}  // namespace jewel
