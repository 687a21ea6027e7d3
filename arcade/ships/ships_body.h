#pragma once
// One ship: steers toward the direction its record asks for relative to the
// enemy, backs off from obstacles its forward probe sees, and fires leading
// shots at the enemy. Its facing is its forward axis, kept in the XY plane
// with its up axis along world -z.
#include "arcade/ships/ship_beh.h"
#include "engine/core/inspect.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/template.h"
#include "engine/physics/physics2d.h"

namespace ships {

class ShipsAI;

class ShipsBody : public engine::Behaviour {
 public:
    engine::Ref<ShipsBody> enemy;  // set by the controller before the first frame
    engine::Ref<ShipsAI> ai;       // set by the controller before the first frame
    float speedRot = 10;           // turn rate in degrees per second at full speed
    float speedLow = 1;            // speed of step 0, units per second
    float speedMiddle = 2;         // step 1
    float speedHigh = 3;           // step 2
    float acceleration = 0.2f;     // speed change per second with specialAccel
    int number = 0;                // player number, carried by the bullets
    engine::LayerMask ll = 0;      // obstacle layers seen by the forward probe
    bool specialRot = true;        // use the forward probe
    bool specialAccel = true;      // approach the target speed gradually
    engine::TemplateRef bulletBS;  // cloned for each shot
    float waitShoot = 2;           // seconds between shots
    float speedBullet = 1;
    bool useCross = false;  // show the aiming cross
    engine::Ref<engine::Object> crossVis;
    int speedAct = 0;    // current speed step
    float speedNow = 1;  // target speed of the current step
    bool shooting = false;
    int shootDist = 0;
    Vec2Int napMove;
    bool revers = false;  // backing off from an obstacle
    float realSpeed = 0;  // current speed
    bool reload = false;  // a shot sequence is waiting out its interval
    // What the hits did: counted, the damage summed (the duel has no health).
    int hits = 0;
    float damageTaken = 0;

    static constexpr float kProbeLength = 1.05f;

    void SetSpeedNow(int nAct);
    float GetSpeedToInt(int n) const;
    // Aim point for an enemy at `point` facing `fwd` assumed to move at `spd`.
    engine::Vec3 AimPoint(engine::Vec3 point, engine::Vec3 fwd, float spd) const;
    void ShootToTarget(engine::Vec3 point, engine::Vec3 fwd, float spd);
    void Shoot(engine::Vec3 point);
    void CrossRender(engine::Vec3 point, engine::Vec3 fwd, float spd);
    void AddDamage(float dmg);
    engine::Vec3 facing() const { return gameObject()->forward(); }

    void Start() override;
    void Update() override;
    void Visit(engine::Inspector& v) override;

 private:
    engine::Seq BackOff();
    engine::Seq ShotSequence();
    // Turns toward the facing along `dir` (in the field), or toward `to`,
    // by at most `maxDegrees`.
    void TurnToward(engine::Vec3 dir, float maxDegrees);
    void TurnTo(engine::Quat to, float maxDegrees);
    void MoveOnField(engine::Vec3 d);
    bool warned_ = false;
};

// The orientation of a ship or bullet facing `dir` in the XY plane (up along world -z).
engine::Quat FacingRotation(engine::Vec3 dir);

}  // namespace ships
