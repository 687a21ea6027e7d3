/*
 * Moves the platform from waypoint to waypoint in a loop and hands each frame's step to the
 * character riding on it. The triggers set and clear mPlayer, Update() computes the step, and
 * PlayerController applies external movement in its LateUpdate().
 */
#include "sandbox/moving_platform.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "sandbox/player_controller.h"

namespace sandbox {

using namespace engine;

Vec3 MovingPlatform::GetCurrentTarget() const {
    if (mCurrentIndex >= 0 && mCurrentIndex < static_cast<int>(Positions.size()) && Positions[mCurrentIndex])
        return Positions[mCurrentIndex]->position();
    return gameObject()->position();
}

void MovingPlatform::Start() {
    mCurrentIndex = 0;
    gameObject()->SetPosition(GetCurrentTarget());
}

void MovingPlatform::Update() {
    Object* me = gameObject();
    Vec3 d = GetCurrentTarget() - me->position();
    Vec3 step = d.Normalized() * (Speed * Time::deltaTime());
    // Within 0.05, or when a step would overshoot, the platform lands exactly on the waypoint and
    // picks the next, wrapping after the last. Speed 1.5 over 0.02 s gives 0.03; at 0.04 away it
    // moves 0.04.
    if (d.Length() < 0.05f || step.Length() > d.Length()) {
        int n = static_cast<int>(Positions.size());
        mCurrentIndex = n > 0 ? (mCurrentIndex + 1) % n : 0;
        step = d;
    }
    if (mPlayer) mPlayer->ExternalMovement(step);
    me->SetPosition(me->position() + step);
}

void MovingPlatform::OnTriggerEnter(Collider* other) {
    Object* o = other ? other->gameObject() : nullptr;
    auto* player = o ? o->GetComponent<PlayerController>() : nullptr;
    if (!player) return;
    float halfHeight = 0;
    if (auto* mesh = GetComponent<MeshRenderer>()) halfHeight = mesh->size.y * gameObject()->lossyScale().y * 0.5f;
    // A character touching the side is not carried: with the platform at y 3 and a half height of
    // 0.2, it must be above 3.1.
    if (o->position().y > gameObject()->position().y + halfHeight - 0.1f) mPlayer = Ref<PlayerController>(player);
}

void MovingPlatform::OnTriggerExit(Collider* other) {
    Object* o = other ? other->gameObject() : nullptr;
    if (!o || !o->GetComponent<PlayerController>() || !mPlayer) return;
    // Update() stops calling the rider once mPlayer is cleared, so the last step must be zeroed
    // here.
    mPlayer->ExternalMovement({0, 0, 0});
    mPlayer = nullptr;
}

void MovingPlatform::Visit(Inspector& v) {
    FIELD(Speed);
    FIELD(mCurrentIndex);
    FIELD(Positions);
    FIELD(mPlayer);
}

}  // namespace sandbox
