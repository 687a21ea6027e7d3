#include "sandbox/damage_source.h"
#include "sandbox/player_controller.h"

namespace sandbox {

using namespace engine;

void DamageSource::OnTriggerEnter(Collider* other) {
    _isCausingDamage = true;
    Object* o = other ? other->gameObject() : nullptr;
    auto* player = o ? o->GetComponent<PlayerController>() : nullptr;
    if (!player) return;
    if (Repeating) StartSequence(TakeDamage(Ref<PlayerController>(player), DamageRepeatRate, ++entries_));
    else player->TakeDamage(DamageAmount);
}

void DamageSource::OnTriggerExit(Collider* other) {
    Object* o = other ? other->gameObject() : nullptr;
    if (o && o->GetComponent<PlayerController>()) _isCausingDamage = false;
}

Seq DamageSource::TakeDamage(Ref<PlayerController> player, float interval, int entry) {
    // A newer entry has a sequence of its own; an older one stops, so quick
    // in-and-out steps never double the rate.
    while (_isCausingDamage && entry == entries_) {
        if (!player) co_return;
        player->TakeDamage(DamageAmount);
        if (player->IsDead()) _isCausingDamage = false;
        co_await WaitSeconds(interval);
    }
}

void DamageSource::Visit(Inspector& v) {
    FIELD(_isCausingDamage);
    FIELD(DamageRepeatRate);
    FIELD(DamageAmount);
    FIELD(Repeating);
}

}  // namespace sandbox
