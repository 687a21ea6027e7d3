/*
 * Holds the camera at a stored offset from the character. Start takes that offset from where the
 * two stand in the scene, Orbit turns it, and LateUpdate adds it to the character's position,
 * eases toward the sum and then faces the character. Pointer input turns the offset and not the
 * camera itself, so the easing smooths the orbit too.
 */
#include "sandbox/player_follow.h"
#include <cmath>
#include "engine/core/input.h"
#include "sandbox/touch_look.h"

namespace sandbox {

using namespace engine;

Vec3 SlerpPoint(Vec3 a, Vec3 b, float t) {
    float la = a.Length(), lb = b.Length();
    // A point at the origin has no direction to turn, so the blend is a straight one.
    if (la < 1e-6f || lb < 1e-6f) return Vec3::Lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float dot = std::clamp(Vec3::Dot(na, nb), -1.0f, 1.0f);
    float angle = std::acos(dot);
    float len = Lerp(la, lb, t);
    if (angle < 1e-4f) return Vec3::Lerp(na, nb, t).Normalized() * len;
    Vec3 axis = Vec3::Cross(na, nb);
    if (axis.Length() < 1e-6f) return Vec3::Lerp(a, b, t);  // opposite: no single turn
    Vec3 dir = Quat::AngleAxis(angle * t * kRad2Deg, axis) * na;
    return dir * len;
}

void PlayerFollow::Start() {
    if (PlayerTransform) _cameraOffset = gameObject()->position() - PlayerTransform->position();
}

void PlayerFollow::Orbit(float dx, float dy) {
    Quat yaw = Quat::AngleAxis(dx * RotationsSpeed, {0, 1, 0});
    Quat full = yaw * Quat::AngleAxis(dy * RotationsSpeed, gameObject()->right());
    Vec3 next = full * _cameraOffset;
    // A turn that would leave the height band keeps its yaw and loses its pitch, since yaw about
    // the vertical leaves y as it was. With y at 5 and a limit of 6.5, a drag that would reach 7
    // only circles the character.
    if (next.y < CameraPitchMin || next.y > CameraPitchMax) next = yaw * _cameraOffset;
    _cameraOffset = next;
}

void PlayerFollow::LateUpdate() {
    if (!PlayerTransform) return;
    if (RotateAroundPlayer) {
        if (!RotateMiddleMouseButton || Input::GetMouseButton(2))
            Orbit(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
        if (Look && (Look->Delta.x != 0 || Look->Delta.y != 0)) Orbit(Look->Delta.x, Look->Delta.y);
    }
    Object* me = gameObject();
    Vec3 target = PlayerTransform->position() + _cameraOffset;
    me->SetPosition(SlerpPoint(me->position(), target, SmoothFactor));
    if (LookAtPlayer || RotateAroundPlayer) {
        Vec3 d = PlayerTransform->position() - me->position();
        if (d.Length() > 1e-4f) me->SetRotation(Quat::LookRotation(d, {0, 1, 0}));
    }
}

void PlayerFollow::Visit(Inspector& v) {
    FIELD(PlayerTransform);
    FIELD(_cameraOffset);
    FIELD(SmoothFactor);
    FIELD(LookAtPlayer);
    FIELD(RotateAroundPlayer);
    FIELD(RotateMiddleMouseButton);
    FIELD(RotationsSpeed);
    FIELD(CameraPitchMin);
    FIELD(CameraPitchMax);
}

}  // namespace sandbox
