#pragma once
// A ship's controller: picks the behaviour record of the distance band the
// enemy is in and hands it to the ship's body.
#include "arcade/ships/ship_beh.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"

namespace ships {

class ShipsBody;

class ShipsAI : public engine::Behaviour {
 public:
    engine::Ref<ShipsBody> ships;  // the body it drives
    engine::Ref<ShipsBody> enemy;  // the other ship's body
    ShipBeh behFar;                // used when the enemy is farther than distFar
    float distFar = 5;
    ShipBeh behMid;  // used in between (both borders included)
    float distClose = 1;
    ShipBeh behClose;  // used when the enemy is nearer than distClose
    ShipBeh lastBeh;   // last record handed to the body

    // The record for an enemy at distance d.
    const ShipBeh& BehFor(float d) const;
    // Hands a record to the body (nothing happens when it equals the last one).
    void ActiveBeh(const ShipBeh& beh);

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override;
};

}  // namespace ships
