#pragma once
// How a ship looks while it duels: an engine flame that grows with its speed,
// front thrusters while it backs off, and a white flash with a sound on a hit.
// The drawing lies on the field, pointing along the facing.
#include "arcade/ships/ships_body.h"
#include "engine/render/sprite.h"

namespace ships {

class ShipLook : public engine::Behaviour {
 public:
    engine::Ref<ShipsBody> body;
    engine::Ref<engine::SpriteRenderer> hull;  // flashes on a hit
    engine::Ref<engine::Object> flame;         // stretched with the speed
    engine::Ref<engine::Object> thrusters;     // shown while backing off
    engine::Ref<engine::Object> look;          // the drawing, a child of the ship
    engine::Color hullColor = engine::Color::White();

    void Update() override;
    void LateUpdate() override;
    void Visit(engine::Inspector& v) override {
        FIELD(body);
        FIELD(hull);
        FIELD(flame);
        FIELD(thrusters);
        FIELD(look);
        FIELD(hullColor);
    }

 private:
    int seenHits_ = 0;
    float flash_ = 0;
    engine::Vec3 heading_{0, 0, 0};
};

// The turn of a drawing relative to its ship or bullet: flat on the field,
// its y axis along the facing.
engine::Quat FlatLookRotation();

}  // namespace ships
