#include "arcade/ships/ships_body.h"
#include "arcade/ships/aim.h"
#include "arcade/ships/bullet_ship.h"
#include "arcade/ships/ships_ai.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace ships {

using namespace engine;

Quat FacingRotation(Vec3 dir) { return Quat::LookRotation(dir, {0, 0, -1}); }

void ShipsBody::Visit(Inspector& v) {
    FIELD(enemy); FIELD(ai); FIELD(speedRot); FIELD(speedLow); FIELD(speedMiddle); FIELD(speedHigh);
    FIELD(acceleration); FIELD(number); FIELD(ll); FIELD(specialRot); FIELD(specialAccel); FIELD(bulletBS);
    FIELD(waitShoot); FIELD(speedBullet); FIELD(useCross); FIELD(crossVis); FIELD(speedAct); FIELD(speedNow);
    FIELD(shooting); FIELD(shootDist); FIELD(napMove); FIELD(revers); FIELD(realSpeed); FIELD(reload);
    FIELD(hits); FIELD(damageTaken);
}

void ShipsBody::SetSpeedNow(int nAct) {
    speedAct = nAct;
    switch (nAct) {
        case 0: speedNow = speedLow; break;
        case 1: speedNow = speedMiddle; break;
        case 2: speedNow = speedHigh; break;
        default: break;
    }
}

float ShipsBody::GetSpeedToInt(int n) const {
    switch (n) {
        case 0: return speedLow;
        case 1: return speedMiddle;
        case 2: return speedHigh;
        default: return speedNow;
    }
}

void ShipsBody::Start() { SetSpeedNow(speedAct); }

void ShipsBody::TurnToward(Vec3 dir, float maxDegrees) {
    dir.z = 0;
    // No wanted direction (the ships on one spot, or no sideways part while
    // backing off): keep the facing, so it never leaves the plane.
    if (dir.SqrLength() < 1e-12f || !(maxDegrees > 0)) return;
    Object* o = gameObject();
    Quat from = o->rotation(), to = FacingRotation(dir);
    float angle = Quat::Angle(from, to);
    o->SetRotation(angle <= maxDegrees ? to : Quat::Slerp(from, to, maxDegrees / angle));
}

void ShipsBody::Update() {
    ShipsBody* en = enemy.get();
    if (!en) return;
    Object* o = gameObject();
    float dt = Time::deltaTime();
    Vec3 pos = o->position(), ep = en->gameObject()->position();

    Vec3 n = Vec3(ep.xy() - pos.xy(), 0).Normalized();
    Vec3 p = Vec3{-n.y, n.x, 0}.Normalized();
    Vec3 w = n * static_cast<float>(napMove.y) + p * static_cast<float>(napMove.x);

    if (specialAccel) realSpeed = MoveTowards(realSpeed, speedNow, acceleration * dt);
    else realSpeed = speedNow;

    if (revers) {
        realSpeed = 0;
        float r1 = Random::Range(1.0f, 2.0f);
        TurnToward({w.x, 0, 0}, speedRot * r1 * dt);
        float r2 = Random::Range(2.0f, 3.0f);
        o->Translate(-(w + facing()) * (speedNow / r2) * dt);
    } else {
        bool blocked = false;
        if (specialRot) {
            RaycastHit2D hit = Physics2D::Raycast(pos.xy(), facing().xy(), kProbeLength, ll, o);
            if (hit) {
                StartSequence(BackOff());  // none runs: revers is clear here
                blocked = true;
            }
        }
        if (!blocked && !(napMove == Vec2Int{})) {
            o->Translate(facing() * (realSpeed * dt));
            // Turning scales with the share of full speed reached; a step of
            // speed 0 turns at the full rate while it still moves.
            float rate = speedNow > 1e-6f ? speedRot / speedNow * realSpeed : (realSpeed > 0 ? speedRot : 0);
            TurnToward(w, rate * dt);
        }
    }

    if (shooting && !reload) StartSequence(ShotSequence());
    if (shooting) CrossRender(ep, en->facing(), en->GetSpeedToInt(shootDist));
    else if (Object* c = crossVis.get()) c->SetActive(false);
}

Seq ShipsBody::BackOff() {
    revers = true;
    co_await WaitSeconds(Random::Range(2.0f, 4.0f));
    revers = false;
}

Seq ShipsBody::ShotSequence() {
    for (;;) {
        reload = true;
        if (ShipsBody* en = enemy.get())
            ShootToTarget(en->gameObject()->position(), en->facing(), en->GetSpeedToInt(shootDist));
        co_await WaitSeconds(waitShoot);
        reload = false;
        if (!shooting) co_return;
    }
}

Vec3 ShipsBody::AimPoint(Vec3 point, Vec3 fwd, float spd) const {
    return LeadPoint(gameObject()->position(), point, fwd, spd, speedBullet);
}

void ShipsBody::ShootToTarget(Vec3 point, Vec3 fwd, float spd) { Shoot(AimPoint(point, fwd, spd)); }

void ShipsBody::Shoot(Vec3 point) {
    if (!bulletBS) {
        if (!warned_) LogWarningf("ShipsBody: ship {0} has no bullet template, it cannot shoot", number);
        warned_ = true;
        return;
    }
    Object* o = gameObject();
    Vec3 pos = o->position();
    Vec3 dir = point - pos;
    if (Vec3(dir.xy(), 0).SqrLength() < 1e-10f) dir = facing();  // aiming at its own spot: straight ahead
    Object* b = Instantiate(bulletBS, pos, FacingRotation(dir));
    if (auto* bs = b ? b->GetComponent<BulletShip>() : nullptr) {
        bs->speed = speedBullet;
        bs->playerNumber = number;
    }
}

void ShipsBody::CrossRender(Vec3 point, Vec3 fwd, float spd) {
    Object* c = crossVis.get();
    if (!c || !useCross) return;
    c->SetActive(true);
    c->SetPosition(AimPoint(point, fwd, spd));
}

void ShipsBody::AddDamage(float dmg) {
    ++hits;
    damageTaken += dmg;
}

}  // namespace ships
