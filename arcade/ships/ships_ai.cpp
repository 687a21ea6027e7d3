/*
 * Each frame, picks a behaviour record by the distance to the enemy in the XY plane and copies it
 * into the ship's body when it differs from the last one. Start links the body to its enemy and to
 * this controller.
 */
#include "arcade/ships/ships_ai.h"
#include "arcade/ships/ships_body.h"

namespace ships {

using namespace engine;

void ShipsAI::Visit(Inspector& v) {
    FIELD(ships);
    FIELD(enemy);
    FIELD(behFar);
    FIELD(distFar);
    FIELD(behMid);
    FIELD(distClose);
    FIELD(behClose);
    FIELD(lastBeh);
}

void ShipsAI::Start() {
    if (ShipsBody* b = ships.get()) {
        b->enemy = enemy;
        b->ai = this;
    }
}

const ShipBeh& ShipsAI::BehFor(float d) const {
    if (d > distFar) return behFar;
    if (d < distClose) return behClose;
    return behMid;
}

void ShipsAI::Update() {
    ShipsBody* e = enemy.get();
    if (!e) return;
    float d = (e->gameObject()->position().xy() - gameObject()->position().xy()).Length();
    ActiveBeh(BehFor(d));
}

void ShipsAI::ActiveBeh(const ShipBeh& beh) {
    if (beh == lastBeh) return;
    ShipsBody* b = ships.get();
    if (!b) return;
    b->shooting = beh.shooting;
    b->shootDist = beh.shootDist;
    // Goes through the method because the step number and the target speed must change together.
    b->SetSpeedNow(beh.speedMove);
    b->napMove = beh.napMove;
    lastBeh = beh;
}

}  // namespace ships
