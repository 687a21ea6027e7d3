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
    FIELD(enemy);
    FIELD(ai);
    FIELD(speedRot);
    FIELD(speedLow);
    FIELD(speedMiddle);
    FIELD(speedHigh);
    FIELD(acceleration);
    FIELD(number);
    FIELD(ll);
    FIELD(specialRot);
    FIELD(specialAccel);
    FIELD(bulletBS);
    FIELD(waitShoot);
    FIELD(speedBullet);
    FIELD(useCross);
    FIELD(crossVis);
    FIELD(speedAct);
    FIELD(speedNow);
    FIELD(shooting);
    FIELD(shootDist);
    FIELD(napMove);
    FIELD(revers);
    FIELD(realSpeed);
    FIELD(reload);
    FIELD(hits);
    FIELD(damageTaken);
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
    // No wanted direction (the ships on one spot): keep the facing.
    if (dir.SqrLength() < 1e-12f) return;
    TurnTo(FacingRotation(dir), maxDegrees);
}

void ShipsBody::TurnTo(Quat to, float maxDegrees) {
    if (!(maxDegrees > 0)) return;
    Object* o = gameObject();
    Quat from = o->rotation();
    float angle = Quat::Angle(from, to);
    o->SetRotation(angle <= maxDegrees ? to : Quat::Slerp(from, to, maxDegrees / angle));
}

void ShipsBody::MoveOnField(Vec3 d) {
    // The field is the XY plane: a facing turned out of it (toward the
    // unturned orientation) moves the ship across the field only.
    d.z = 0;
    gameObject()->Translate(d);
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
        // Toward world +x or -x by the sign of the sideways part; with none,
        // toward the unturned orientation.
        if (w.x == 0) TurnTo(Quat{}, speedRot * r1 * dt);
        else TurnToward({w.x, 0, 0}, speedRot * r1 * dt);
        float r2 = Random::Range(2.0f, 3.0f);
        MoveOnField(-(w + facing()) * (speedNow / r2) * dt);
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
            MoveOnField(facing() * (realSpeed * dt));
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
    // The lead follows the enemy's facing across the field (the part of it
    // in the field, when it is turned toward the unturned orientation).
    fwd.z = 0;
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
    // Shots fly across the field.
    Vec3 dir = Vec3((point - pos).xy(), 0);
    if (dir.SqrLength() < 1e-10f) dir = Vec3(facing().xy(), 0);  // aiming at its own spot: straight ahead
    if (dir.SqrLength() < 1e-10f) dir = {0, 1, 0};               // facing out of the field: up the field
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
