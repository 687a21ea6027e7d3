#pragma once
// One asteroid: sinks steadily along its own down axis and leaves the scene
// once it has sunk out of the main camera's view.
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace asteroids {

class AsteroidAS : public engine::Behaviour {
 public:
    float speed = 1;  // sinking speed, units per second
    // How far (world units) below the bottom of the main camera's view the
    // asteroid may sink before it is removed; 0 or less keeps it for ever.
    float removeBelowView = 1.5f;

    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(speed);
        FIELD(removeBelowView);
    }

 private:
    bool BelowView() const;
};

}  // namespace asteroids
