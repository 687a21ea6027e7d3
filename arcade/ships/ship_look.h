#pragma once
// How a ship looks while it duels: an engine flame that grows with its speed,
// front thrusters while it backs off, and a white flash with a sound on a hit.
#include "arcade/ships/ships_body.h"
#include "engine/render/sprite.h"

namespace ships {

class ShipLook : public engine::Behaviour {
 public:
    engine::Ref<ShipsBody> body;
    engine::Ref<engine::SpriteRenderer> hull;  // flashes on a hit
    engine::Ref<engine::Object> flame;         // stretched with the speed
    engine::Ref<engine::Object> thrusters;     // shown while backing off
    engine::Color hullColor = engine::Color::White();

    void Update() override;
    void Visit(engine::Inspector& v) override { FIELD(body); FIELD(hull); FIELD(flame); FIELD(thrusters); FIELD(hullColor); }

 private:
    int seenHits_ = 0;
    float flash_ = 0;
};

}  // namespace ships
