/*
 * Takes one step of flight or sinking, then reads the tap, then lifts the camera to the figure. A
 * tap whose ray hits an asteroid only sets goalTr and fly, so the flight starts with the next
 * frame's step, and a tap in mid-flight swaps the goal.
 */
#include "arcade/asteroids/player_as.h"
#include "arcade/asteroids/asteroid_as.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/physics/physics3d.h"

namespace asteroids {

using namespace engine;

void PlayerAS::StartFly(Object* pos) {
    goalTr = pos;
    fly = true;
}

void PlayerAS::StartFly(Vec3 pos) {
    goalMove = pos;
    fly = true;
}

void PlayerAS::Start() {
    if (!eye) eye = Camera::main();
}

void PlayerAS::Update() {
    Object* o = gameObject();
    float dt = Time::deltaTime();
    if (fly) {
        // A goal destroyed on the way leaves goalMove at its last place, and the flight ends
        // there.
        if (goalTr) goalMove = goalTr->position();
        o->SetPosition(Vec3::MoveTowards(o->position(), goalMove, speedFly * dt));
        if (Vec3::Distance(o->position(), goalMove) < 0.1f) fly = false;
    }
    // Tested after the flight step, so the frame of arrival already sinks.
    if (!fly) o->Translate(o->rotation() * Vec3{0, -speedGravity * dt, 0});
    if (Input::GetMouseButtonUp(0)) TapAt(Input::mousePosition());
    if (Camera* cam = eye.get()) {
        Object* co = cam->gameObject();
        Vec3 c = co->position();
        float y = o->position().y;
        if (y > c.y) co->SetPosition({c.x, y, c.z});
    }
}

void PlayerAS::TapAt(Vec2 screen) {
    Camera* cam = eye.get();
    if (!cam) return;
    // From the point under the pointer on the camera's own plane, straight into the field.
    Vec3 origin = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    RaycastHit hit;
    if (!Physics::Raycast(origin, Vec3{0, 0, 1}, hit, Physics::kInfinity, ll)) return;
    Object* target = hit.gameObject();
    if (!target || !target->GetComponent<AsteroidAS>()) return;
    goalTr = target;
    fly = true;
}

}  // namespace asteroids
