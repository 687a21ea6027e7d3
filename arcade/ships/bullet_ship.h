#pragma once
// A bullet: flies straight along its facing, hits the first ship of another
// player it touches, and passes through everything else (its own ship too).
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace ships {

class BulletShip : public engine::Behaviour {
 public:
    int playerNumber = 0;  // the shooter's number
    float speed = 0;       // units per second
    float damage = 1;
    // Removed once outside the main camera's view (with a small margin).
    bool removeOutsideView = true;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Visit(engine::Inspector& v) override {
        FIELD(playerNumber);
        FIELD(speed);
        FIELD(damage);
        FIELD(removeOutsideView);
    }

 private:
    bool OutsideView() const;
};

}  // namespace ships
