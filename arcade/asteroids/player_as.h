#pragma once
// The player's figure: sinks slowly, flies to a tapped asteroid (following it
// while it moves), then sinks with it. The camera rises with the figure and
// never comes down.
#include "engine/core/camera.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/physics/physics2d.h"

namespace asteroids {

class PlayerAS : public engine::Behaviour {
 public:
    float speedFly = 5;                         // flying speed, units per second
    float speedGravity = 1;                     // sinking speed when not flying
    engine::Vec3 goalMove{0, 0, 0};             // point flown to
    engine::LayerMask ll = engine::kAllLayers;  // layers the tap ray tests
    bool fly = false;                           // flying to goalMove
    engine::Ref<engine::Object> goalTr;         // asteroid flown to; goalMove follows it
    engine::Ref<engine::Camera> eye;            // tapped through; follows the figure upward

    // Flies to an asteroid (goalMove follows it) or to a fixed point.
    void StartFly(engine::Object* pos);
    void StartFly(engine::Vec3 pos);

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override {
        FIELD(speedFly);
        FIELD(speedGravity);
        FIELD(goalMove);
        FIELD(ll);
        FIELD(fly);
        FIELD(goalTr);
        FIELD(eye);
    }

 private:
    void TapAt(engine::Vec2 screen);
};

}  // namespace asteroids
